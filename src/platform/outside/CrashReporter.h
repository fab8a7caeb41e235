#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

class CrashReporter;

// Supplies the log text attached to a crash report.
class CrashReporterDelegate {
public:
    virtual ~CrashReporterDelegate() = default;
    virtual std::optional<std::string> applicationLogForCrashManager(CrashReporter& reporter) = 0;
};

// The crash reporter: configured with the application's beta and live identifiers and a
// delegate, then started; it asks the delegate for log text when it sends a report.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void configureWithBetaIdentifierLiveIdentifierDelegate(
        const std::string& betaIdentifier, const std::string& liveIdentifier,
        std::weak_ptr<CrashReporterDelegate> delegate) = 0;
    virtual void startManager() = 0;
};

}  // namespace platform
