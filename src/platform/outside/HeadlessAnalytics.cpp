/*
 * Creates one tracker per tracking id and funnels their hits through sent() into a common list and
 * the optional logger. Configuration calls go to the call log instead, which must be non-null.
 */
#include "platform/outside/HeadlessAnalytics.h"

#include <sstream>

namespace platform {

HeadlessAnalytics::HeadlessAnalytics(std::shared_ptr<OutsideCallLog> log) : log_(std::move(log)) {}

AnalyticsTracker& HeadlessAnalytics::trackerWithTrackingId(const std::string& trackingId) {
    log_->record("analytics.trackerWithTrackingId " + trackingId);
    // Inserts an empty slot for a new id; a known id returns its existing tracker with its fields.
    auto& tracker = trackers_[trackingId];
    if (!tracker) {
        tracker = std::make_unique<HeadlessAnalyticsTracker>(
            trackingId, [this, trackingId](const AnalyticsHit& hit) { sent(trackingId, hit); });
    }
    // The raw pointer stays valid because the map owns the tracker and entries are never erased.
    if (!default_) default_ = tracker.get();
    return *tracker;
}

void HeadlessAnalytics::setTrackUncaughtExceptions(bool track) {
    trackUncaught_ = track;
    log_->record(std::string("analytics.trackUncaughtExceptions ") + (track ? "true" : "false"));
}

void HeadlessAnalytics::setDispatchInterval(double seconds) {
    dispatchInterval_ = seconds;
    std::ostringstream line;
    line << "analytics.dispatchInterval " << seconds;
    log_->record(line.str());
}

void HeadlessAnalytics::sent(const std::string& trackingId, const AnalyticsHit& hit) {
    hits_.push_back(hit);
    if (logger_) logger_("analytics " + trackingId + " " + hit.describe());
}

}  // namespace platform
