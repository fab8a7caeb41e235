/*
 * Connects to GeoClue while location updates run and forwards its positions to the location
 * service. The activity observer calls start() and stop(); start() is asynchronous and ends in
 * started(), which either keeps the client and delivers a first fix or reports the error. A set
 * cancellable_ means that a start is pending, a set simple_ that the client is connected, and both
 * null that the source is idle; the two are not set together.
 */
#include "gtk/platform/GeoClueLocationSource.h"

#include <memory>

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/location/LocationService.h"

namespace platform::gtk {
namespace {

// What the start's callback needs: the source, while it lives.
struct Start {
    // Valid only while alive has not expired, so that is checked before this pointer is followed.
    GeoClueLocationSource* source;
    AliveGuard::Token alive;
};

}  // namespace

GeoClueLocationSource::GeoClueLocationSource(std::string desktopId, const Clock& clock)
    : desktopId_(std::move(desktopId)), clock_(clock) {
    const auto alive = life_.token();
    LocationService::current().setActivityObserver([this, alive](bool updating) {
        if (alive.expired()) return;
        if (updating) {
            start();
        } else {
            stop();
        }
    });
}

GeoClueLocationSource::~GeoClueLocationSource() {
    life_.end();
    if (Environment::exists()) LocationService::current().setActivityObserver({});
    stop();
}

int GeoClueLocationSource::errorCodeFor(const GError* error) {
    if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED) ||
        g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_AUTH_FAILED)) {
        return LocationService::deniedError;
    }
    if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
        g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
        g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_FILE_NOT_FOUND) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_FOUND) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED)) {
        // Not an error code for the running managers: started() answers 0 by switching location
        // services off.
        return 0;
    }
    return LocationService::networkError;
}

void GeoClueLocationSource::start() {
    // A start that is pending or done is kept, so repeated activity reports do not create a second
    // client.
    if (cancellable_ || simple_) return;
    cancellable_ = g_cancellable_new();
    gclue_simple_new(desktopId_.c_str(), GCLUE_ACCURACY_LEVEL_EXACT, cancellable_, &GeoClueLocationSource::started,
                     new Start{this, life_.token()});
}

void GeoClueLocationSource::stop() {
    if (cancellable_) {
        // Cancelling does not suppress the callback: started() still runs later, sees the
        // cancelled error and frees its Start.
        g_cancellable_cancel(cancellable_);
        g_clear_object(&cancellable_);
    }
    if (simple_) {
        // The handler carries a raw pointer to this object, so it is disconnected before the
        // reference goes, in case something else keeps the client alive.
        g_signal_handlers_disconnect_by_data(simple_, this);
        g_clear_object(&simple_);
    }
}

void GeoClueLocationSource::started(GObject*, GAsyncResult* result, gpointer data) {
    // Takes over the Start allocated in start(), so every return below frees it.
    const std::unique_ptr<Start> start(static_cast<Start*>(data));
    GError* error = nullptr;
    GClueSimple* simple = gclue_simple_new_finish(result, &error);
    const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    // The source may already be destroyed here, so this branch touches nothing but the callback's
    // own results.
    if (start->alive.expired() || cancelled) {
        if (simple) g_object_unref(simple);
        if (error) g_error_free(error);
        return;
    }
    GeoClueLocationSource& source = *start->source;
    if (!source.cancellable_) {
        // Stopped while it started.
        if (simple) g_object_unref(simple);
        if (error) g_error_free(error);
        return;
    }
    g_clear_object(&source.cancellable_);
    if (error) {
        const int code = errorCodeFor(error);
        g_error_free(error);
        LocationService& service = LocationService::current();
        if (code == 0) {
            service.setServicesEnabled(false);
        } else {
            service.failUpdates(code);
        }
        return;
    }
    // The finish call returned an owned reference, which simple_ holds until stop().
    source.simple_ = simple;
    g_signal_connect(simple, "notify::location", G_CALLBACK(&GeoClueLocationSource::locationChanged), &source);
    // The client can have a location as soon as it is ready, and the signal reports only later
    // changes, so the first fix is delivered directly.
    source.deliver();
}

void GeoClueLocationSource::locationChanged(GObject*, GParamSpec*, gpointer self) {
    static_cast<GeoClueLocationSource*>(self)->deliver();
}

void GeoClueLocationSource::deliver() {
    GClueLocation* location = simple_ ? gclue_simple_get_location(simple_) : nullptr;
    if (!location) return;
    Location fix;
    fix.coordinate = {gclue_location_get_latitude(location), gclue_location_get_longitude(location)};
    fix.horizontalAccuracy = gclue_location_get_accuracy(location);
    // Stamped with the program's clock at delivery, not with the time GeoClue attaches to the
    // location.
    fix.timestamp = clock_.now();
    LocationService::current().deliverFix(fix);
}

}  // namespace platform::gtk
