#pragma once

#include <string>

#include <gio/gio.h>

#include "platform/geocoding/GeocoderBackend.h"

namespace platform {
class MainQueue;
}

namespace platform::gtk {

// Reverse geocoding through geocode-glib's Nominatim back end, against the service whose
// reverse endpoint is the address given (".../reverse": the back end asks its base address's
// "/reverse"). Placemarks need a two-letter country code: a place without one, or an answer
// with no match, is the error "kCLErrorDomain" 8; a transport failure is the network error 2;
// destroying the geocoder cancels what is outstanding, which completes with 10 (cancelled).
// Completions run on the main queue.
class GeocodeGlibGeocoder final : public GeocoderBackend {
public:
    static constexpr int geocodeCanceledError = 10;

    GeocodeGlibGeocoder(const std::string& reverseAddress, MainQueue& queue);
    ~GeocodeGlibGeocoder() override;
    GeocodeGlibGeocoder(const GeocodeGlibGeocoder&) = delete;
    GeocodeGlibGeocoder& operator=(const GeocodeGlibGeocoder&) = delete;

    void reverseGeocode(const Location& location, Completion completion) override;

    // The base address geocode-glib wants for a reverse endpoint's address.
    static std::string baseAddressOf(const std::string& reverseAddress);

private:
    static void resolved(GObject* source, GAsyncResult* result, gpointer data);

    std::string baseAddress_;
    MainQueue& queue_;
    GCancellable* cancellable_;
};

}  // namespace platform::gtk
