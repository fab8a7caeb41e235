/*
 * Keeps the configuration and start flag it is given and writes both calls to the shared log.
 * sendReport() then pulls the log text from the delegate into lastLog_, so it succeeds only after
 * configuring and starting.
 */
#include "platform/outside/HeadlessCrashReporter.h"

namespace platform {

HeadlessCrashReporter::HeadlessCrashReporter(std::shared_ptr<OutsideCallLog> log) : log_(std::move(log)) {}

void HeadlessCrashReporter::configureWithBetaIdentifierLiveIdentifierDelegate(
    const std::string& betaIdentifier, const std::string& liveIdentifier,
    std::weak_ptr<CrashReporterDelegate> delegate) {
    beta_ = betaIdentifier;
    live_ = liveIdentifier;
    delegate_ = std::move(delegate);
    log_->record("crashReporter.configure " + beta_ + " " + live_);
}

void HeadlessCrashReporter::startManager() {
    started_ = true;
    log_->record("crashReporter.start");
}

bool HeadlessCrashReporter::sendReport() {
    auto delegate = delegate_.lock();
    // The delegate is held weakly, so one destroyed since configuration also gives false, and
    // lastLog_ keeps its earlier text.
    if (!started_ || !delegate) return false;
    lastLog_ = delegate->applicationLogForCrashManager(*this);
    return true;
}

}  // namespace platform
