#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/outside/CrashReporter.h"
#include "platform/outside/OutsideCallLog.h"

namespace platform {

// The crash reporter of the headless back end: records its configuration in the call log;
// sendReport() does what the real one does when it sends a report: it asks the delegate for
// the log text, which it keeps.
class HeadlessCrashReporter : public CrashReporter {
public:
    explicit HeadlessCrashReporter(std::shared_ptr<OutsideCallLog> log);

    void configureWithBetaIdentifierLiveIdentifierDelegate(
        const std::string& betaIdentifier, const std::string& liveIdentifier,
        std::weak_ptr<CrashReporterDelegate> delegate) override;
    void startManager() override;

    const std::string& betaIdentifier() const { return beta_; }
    const std::string& liveIdentifier() const { return live_; }
    bool isStarted() const { return started_; }
    // False when not started or without a delegate.
    bool sendReport();
    const std::optional<std::string>& lastReportLog() const { return lastLog_; }

private:
    std::shared_ptr<OutsideCallLog> log_;
    std::string beta_;
    std::string live_;
    std::weak_ptr<CrashReporterDelegate> delegate_;
    bool started_ = false;
    std::optional<std::string> lastLog_;
};

}  // namespace platform
