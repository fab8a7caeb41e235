/*
 * Gives the location service a fix at a constant position every second while updates run. The
 * activity observer starts a chain of main-queue tasks in which each delivery schedules the next.
 * scheduled_ keeps it to one chain, and the life token makes a task that outlives the object do
 * nothing.
 */
#include "gtk/platform/FixedLocationSource.h"

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/MainQueue.h"
#include "platform/location/LocationService.h"

namespace platform::gtk {
namespace {

constexpr double refreshSeconds = 1.0;

}  // namespace

FixedLocationSource::FixedLocationSource(LocationCoordinate2D position, MainQueue& queue, const Clock& clock)
    : position_(position), queue_(queue), clock_(clock) {
    const auto alive = life_.token();
    LocationService::current().setActivityObserver([this, alive](bool updating) {
        if (!updating || alive.expired() || scheduled_) return;
        scheduled_ = true;
        queue_.post([this, alive] {
            if (!alive.expired()) deliverWhileUpdating();
        });
    });
}

FixedLocationSource::~FixedLocationSource() {
    life_.end();
    if (Environment::exists()) LocationService::current().setActivityObserver({});
}

void FixedLocationSource::deliverWhileUpdating() {
    // Cleared before the check, so that a chain ending here lets the next start of updates begin a
    // new one.
    scheduled_ = false;
    LocationService& service = LocationService::current();
    if (!service.anyUpdating()) return;
    service.deliverFix({position_, accuracyMetres, clock_.now()});
    scheduled_ = true;
    const auto alive = life_.token();
    queue_.postAfter(refreshSeconds, [this, alive] {
        if (!alive.expired()) deliverWhileUpdating();
    });
}

}  // namespace platform::gtk
