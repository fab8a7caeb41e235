/*
 * Keeps the newest fix and the list of running receivers, and passes fixes and failures on to them
 * in the order they started.
 */
#include "platform/location/LocationService.h"

#include <algorithm>

#include "platform/Environment.h"
#include "platform/location/LocationReceiver.h"
#include "platform/location/RegionMonitor.h"

namespace platform {

LocationService& LocationService::current() {
    return Environment::current().shared<LocationService>([] { return std::make_unique<LocationService>(); });
}

void LocationService::setServicesEnabled(bool enabled) {
    // Setting the same value again must not repeat the failure.
    if (enabled == servicesEnabled_) return;
    servicesEnabled_ = enabled;
    if (!enabled) failUpdates(deniedError);
}

void LocationService::deliverFix(const Location& fix) {
    // Stored before anyone is told, so that a delegate asking for the location during its call
    // gets this fix.
    lastFix_ = fix;
    RegionMonitor::current().updateLocation(fix.coordinate.latitude, fix.coordinate.longitude);
    // A receiver may stop itself or another during its call, so the loop walks a copy and skips
    // pointers no longer in updating_, whose objects may be gone. One that starts meanwhile waits
    // for the next fix.
    const auto managers = updating_;
    for (LocationReceiver* manager : managers) {
        if (std::find(updating_.begin(), updating_.end(), manager) != updating_.end()) manager->deliver(fix);
    }
}

void LocationService::failUpdates(int code) {
    const auto managers = updating_;
    for (LocationReceiver* manager : managers) {
        if (std::find(updating_.begin(), updating_.end(), manager) != updating_.end()) manager->fail(code);
    }
}

void LocationService::startDelivering(LocationReceiver& receiver) {
    if (std::find(updating_.begin(), updating_.end(), &receiver) != updating_.end()) return;
    updating_.push_back(&receiver);
    if (updating_.size() == 1 && activityObserver_) activityObserver_(true);
}

void LocationService::stopDelivering(LocationReceiver& receiver) {
    // Stopping a receiver that is not listed erases nothing and so does not reach the observer.
    if (std::erase(updating_, &receiver) > 0 && updating_.empty() && activityObserver_) activityObserver_(false);
}

}  // namespace platform
