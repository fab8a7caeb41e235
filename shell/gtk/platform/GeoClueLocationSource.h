#pragma once

#include <string>

#include <geoclue.h>

#include "platform/AliveGuard.h"

namespace platform {
class Clock;
}

namespace platform::gtk {

// The device's position from GeoClue 2 (org.freedesktop.GeoClue2 on the system bus), asked
// for while any location manager runs updates and let go when the last one stops. Its fixes
// go to the environment's location service. Failures become the location errors: GeoClue
// refusing the application (its agent, or the bus's access check) is the denied error; no
// system bus or no GeoClue service means location services are off, which fails the
// running managers with the denied error too; any other failure is the network error.
class GeoClueLocationSource {
public:
    GeoClueLocationSource(std::string desktopId, const Clock& clock);
    ~GeoClueLocationSource();
    GeoClueLocationSource(const GeoClueLocationSource&) = delete;
    GeoClueLocationSource& operator=(const GeoClueLocationSource&) = delete;

    // The location error an error of GeoClue's client stands for; 0 when it means that
    // GeoClue is not there at all.
    static int errorCodeFor(const GError* error);

private:
    void start();
    void stop();
    static void started(GObject* source, GAsyncResult* result, gpointer data);
    static void locationChanged(GObject* simple, GParamSpec*, gpointer self);
    void deliver();

    std::string desktopId_;
    const Clock& clock_;
    GCancellable* cancellable_ = nullptr;
    GClueSimple* simple_ = nullptr;
    AliveGuard life_;
};

}  // namespace platform::gtk
