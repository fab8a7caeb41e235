#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/outside/Analytics.h"
#include "platform/outside/HeadlessAnalyticsTracker.h"
#include "platform/outside/OutsideCallLog.h"

namespace platform {

// The usage-analytics client of the headless back end: nothing leaves the process. It records
// its configuration in the call log, and every hit of its trackers goes to the logger as
// "analytics <tracking id> <hit>".
class HeadlessAnalytics : public Analytics {
public:
    explicit HeadlessAnalytics(std::shared_ptr<OutsideCallLog> log);

    AnalyticsTracker& trackerWithTrackingId(const std::string& trackingId) override;
    AnalyticsTracker* defaultTracker() override { return default_; }
    void setTrackUncaughtExceptions(bool track) override;
    void setDispatchInterval(double seconds) override;
    void setLogger(Logger logger) override { logger_ = std::move(logger); }

    bool tracksUncaughtExceptions() const { return trackUncaught_; }
    double dispatchInterval() const { return dispatchInterval_; }
    // Every hit of every tracker, in the order sent.
    const std::vector<AnalyticsHit>& hits() const { return hits_; }
    // The default tracker's concrete type; none until one was made.
    HeadlessAnalyticsTracker* headlessDefaultTracker() { return default_; }

private:
    void sent(const std::string& trackingId, const AnalyticsHit& hit);

    std::shared_ptr<OutsideCallLog> log_;
    Logger logger_;
    std::map<std::string, std::unique_ptr<HeadlessAnalyticsTracker>> trackers_;
    HeadlessAnalyticsTracker* default_ = nullptr;
    bool trackUncaught_ = false;
    double dispatchInterval_ = 120;
    std::vector<AnalyticsHit> hits_;
};

}  // namespace platform
