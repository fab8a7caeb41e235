#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class HttpSession;
}

// Sends diagnostic lines, with the device's push token and the build number, to the tracking
// web site's logging endpoint. Fire-and-forget: nothing waits and a failed send is dropped.
class RVNSharedErrorLogger {
public:
    RVNSharedErrorLogger();
    ~RVNSharedErrorLogger();

    static RVNSharedErrorLogger& sharedLogger();

    // The first text, " - ", then the further texts run together; an absent first text gives
    // the empty line. Mirrored to the debug log; sent at levels 0 and 2.
    void logString(std::initializer_list<std::optional<std::string>> texts);
    // A blank before each present part; sent unless the level is 1.
    static void logErrorStrings(const std::optional<std::string>& string1,
                                const std::optional<std::string>& string2,
                                const std::optional<std::string>& string3);
    void startSubmittingLog(const std::string& line);

    int errorLoggingLevel() const { return errorLoggingLevel_; }
    void setErrorLoggingLevel(int level) { errorLoggingLevel_ = level; }

private:
    std::unique_ptr<platform::HttpSession> session_;
    int errorLoggingLevel_ = 0;
};
