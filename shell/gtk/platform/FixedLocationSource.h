#pragma once

#include "platform/AliveGuard.h"
#include "platform/location/Location.h"

namespace platform {
class MainQueue;
class Clock;
}  // namespace platform

namespace platform::gtk {

// A device that stays at one position: while any location manager runs updates, the
// environment's location service gets a fresh fix there (10 m accuracy, timestamp now) right
// after updates start and then every second. What `--location` gives scripts and tests.
class FixedLocationSource {
public:
    static constexpr double accuracyMetres = 10;

    FixedLocationSource(LocationCoordinate2D position, MainQueue& queue, const Clock& clock);
    ~FixedLocationSource();
    FixedLocationSource(const FixedLocationSource&) = delete;
    FixedLocationSource& operator=(const FixedLocationSource&) = delete;

private:
    void deliverWhileUpdating();

    LocationCoordinate2D position_;
    MainQueue& queue_;
    const Clock& clock_;
    bool scheduled_ = false;
    AliveGuard life_;
};

}  // namespace platform::gtk
