#pragma once

#include <functional>
#include <string>

#include "platform/outside/AnalyticsTracker.h"

namespace platform {

// The usage-analytics client: makes trackers (the first one becomes the default tracker),
// reports uncaught exceptions when asked, dispatches queued hits at an interval, and tells
// what it sends to a logger.
class Analytics {
public:
    using Logger = std::function<void(const std::string& line)>;

    virtual ~Analytics() = default;
    virtual AnalyticsTracker& trackerWithTrackingId(const std::string& trackingId) = 0;
    // None until a tracker was made.
    virtual AnalyticsTracker* defaultTracker() = 0;
    virtual void setTrackUncaughtExceptions(bool track) = 0;
    virtual void setDispatchInterval(double seconds) = 0;
    virtual void setLogger(Logger logger) = 0;
};

}  // namespace platform
