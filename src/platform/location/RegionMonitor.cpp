/*
 * Keeps the watched circles with their last known state and turns positions into state, enter and
 * exit messages. Position updates and the calls by identifier both go through cross, which
 * compares the old state with the new one. Messages to the delegate are posted to the main queue,
 * so no delegate code runs while watched_ is being walked.
 */
#include "platform/location/RegionMonitor.h"

#include <algorithm>

#include "platform/Environment.h"

namespace platform {
namespace {

Error monitoringFailure(const CircularRegion& region) {
    Error error;
    error.domain = RegionMonitor::errorDomain;
    error.code = RegionMonitor::regionMonitoringFailure;
    error.description = "more than " + std::to_string(RegionMonitor::maximumRegionCount) +
                        " regions: " + region.identifier + " is not monitored";
    return error;
}

}  // namespace

RegionMonitor::RegionMonitor() = default;

RegionMonitor::~RegionMonitor() = default;

RegionMonitor& RegionMonitor::current() {
    return Environment::current().shared<RegionMonitor>([] { return std::make_unique<RegionMonitor>(); });
}

void RegionMonitor::tell(std::function<void(RegionMonitorDelegate&)> call) {
    // The weak reference tells the task whether the monitor still exists. The delegate is looked
    // up when the task runs, so the one set at that moment gets the message.
    std::weak_ptr<int> alive = alive_;
    Environment::current().mainQueue().post([this, alive, call = std::move(call)] {
        if (!alive.lock()) return;
        if (auto delegate = delegate_.lock()) call(*delegate);
    });
}

void RegionMonitor::startMonitoringForRegion(const CircularRegion& region) {
    auto same = std::find_if(watched_.begin(), watched_.end(),
                             [&](const Watched& w) { return w.region.identifier == region.identifier; });
    // A known identifier takes the new circle in place, even when the list is full. Its state goes
    // back to unknown, so that the new circle is judged afresh.
    if (same != watched_.end()) {
        same->region = region;
        same->state = State::unknown;
    } else if (watched_.size() >= maximumRegionCount) {
        tell([region](RegionMonitorDelegate& delegate) { delegate.monitoringDidFailForRegion(region, monitoringFailure(region)); });
        return;
    } else {
        watched_.push_back({region, State::unknown});
    }
    // Applies the last position at once, so that a new region gets its state without waiting for
    // the next fix.
    if (position_) updateLocation(position_->first, position_->second);
}

// Only the identifier counts, and no exit message is sent for a region the device was inside.
void RegionMonitor::stopMonitoringForRegion(const CircularRegion& region) {
    std::erase_if(watched_, [&](const Watched& w) { return w.region.identifier == region.identifier; });
}

std::vector<CircularRegion> RegionMonitor::monitoredRegions() const {
    std::vector<CircularRegion> regions;
    for (const Watched& watched : watched_) regions.push_back(watched.region);
    return regions;
}

bool RegionMonitor::isMonitoring(const std::string& identifier) const {
    return std::any_of(watched_.begin(), watched_.end(),
                       [&](const Watched& w) { return w.region.identifier == identifier; });
}

// From unknown to inside sends the state and then an enter; from unknown to outside sends the
// state alone. From inside to outside sends an exit, and inside to inside sends nothing.
void RegionMonitor::cross(Watched& watched, State state) {
    const State before = watched.state;
    watched.state = state;
    // The messages run later, when the entry may have changed or been removed, so they carry a
    // copy.
    const CircularRegion region = watched.region;
    if (before == State::unknown) {
        tell([region, state](RegionMonitorDelegate& delegate) { delegate.didDetermineStateForRegion(state, region); });
    }
    if (state == State::inside && before != State::inside) {
        tell([region](RegionMonitorDelegate& delegate) { delegate.didEnterRegion(region); });
    } else if (state == State::outside && before == State::inside) {
        tell([region](RegionMonitorDelegate& delegate) { delegate.didExitRegion(region); });
    }
}

void RegionMonitor::updateLocation(double latitude, double longitude) {
    position_ = {latitude, longitude};
    for (Watched& watched : watched_) {
        const State now = watched.region.containsCoordinate(latitude, longitude) ? State::inside : State::outside;
        // Unknown equals neither result, so the first position always settles a new region. After
        // that only a change is reported.
        if (now != watched.state) cross(watched, now);
    }
}

// Sets the state without looking at the position, so a later position outside the circle turns it
// back and sends an exit. False means that no region has the identifier.
bool RegionMonitor::enter(const std::string& identifier) {
    for (Watched& watched : watched_) {
        if (watched.region.identifier == identifier) {
            cross(watched, State::inside);
            return true;
        }
    }
    return false;
}

bool RegionMonitor::exit(const std::string& identifier) {
    for (Watched& watched : watched_) {
        if (watched.region.identifier == identifier) {
            // For a region whose state is still unknown this reports the state outside, but no
            // exit.
            cross(watched, State::outside);
            return true;
        }
    }
    return false;
}

}  // namespace platform
