/*
 * Turns a position into a placemark by asking a Nominatim server through geocode-glib.
 * reverseGeocode starts the lookup and gives a heap-allocated Request to resolved(), which
 * converts the answer or the error and posts the completion to the main queue. A completion gets
 * either one placemark or an error, not both. The Request has no pointer to the geocoder, so
 * resolved() can still run after the geocoder is destroyed.
 */
#include "gtk/platform/GeocodeGlibGeocoder.h"

#include <cctype>
#include <memory>

#include <geocode-glib/geocode-glib.h>

#include "platform/MainQueue.h"
#include "platform/geocoding/NominatimReverseAnswer.h"
#include "platform/location/LocationService.h"

namespace platform::gtk {
namespace {

constexpr const char* reverseSuffix = "/reverse";

// The queue is not owned and has to outlive every pending lookup.
struct Request {
    MainQueue* queue;
    GeocoderBackend::Completion completion;
};

// Codes other than no result and cancelled share the last description; the caller's reason keeps
// the detail apart in failureReason.
Error geocodeError(int code, const std::string& reason) {
    Error error;
    error.domain = LocationService::errorDomain;
    error.code = code;
    error.description = code == NominatimReverseAnswer::geocodeFoundNoResult ? "No placemark was found for the position"
                        : code == GeocodeGlibGeocoder::geocodeCanceledError ? "The geocoding was cancelled"
                                                                            : "The geocoding service could not be reached";
    error.failureReason = reason;
    return error;
}

// Accepts exactly two letters and returns them in upper case: "de" gives "DE", while "deu" and
// "d1" give nothing. The casts matter because the character functions are undefined for negative
// values.
std::optional<std::string> twoLetterCode(const char* code) {
    if (!code) return std::nullopt;
    std::string text(code);
    if (text.size() != 2 || !std::isalpha(static_cast<unsigned char>(text[0])) || !std::isalpha(static_cast<unsigned char>(text[1])))
        return std::nullopt;
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::optional<Placemark> placemarkOf(GeocodePlace* place) {
    // The country code is the one required field: without a valid one there is no placemark, even
    // if the town is known. Country, town and coordinate are filled in when present.
    auto code = twoLetterCode(geocode_place_get_country_code(place));
    if (!code) return std::nullopt;
    Placemark placemark;
    placemark.isoCountryCode = std::move(code);
    if (const char* country = geocode_place_get_country(place)) placemark.country = country;
    if (const char* town = geocode_place_get_town(place)) placemark.locality = town;
    if (GeocodeLocation* at = geocode_place_get_location(place))
        placemark.coordinate = {geocode_location_get_latitude(at), geocode_location_get_longitude(at)};
    return placemark;
}

int codeFor(const GError* error) {
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return GeocodeGlibGeocoder::geocodeCanceledError;
    // Everything in geocode-glib's own error domain counts as no result, whatever its code; errors
    // from other domains, apart from a cancellation, count as network failures.
    if (error->domain == GEOCODE_ERROR) return NominatimReverseAnswer::geocodeFoundNoResult;
    return LocationService::networkError;
}

}  // namespace

GeocodeGlibGeocoder::GeocodeGlibGeocoder(const std::string& reverseAddress, MainQueue& queue)
    : baseAddress_(baseAddressOf(reverseAddress)), queue_(queue), cancellable_(g_cancellable_new()) {}

GeocodeGlibGeocoder::~GeocodeGlibGeocoder() {
    // Lookups still under way are asked to stop. Their completions are posted all the same,
    // normally with the cancelled error, so callers must be ready for one after the geocoder is
    // gone.
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
}

// Reduces the address of the reverse endpoint to the base address the Nominatim backend is created
// with. Trailing slashes go first so that the suffix can match: "host/osm/reverse/" becomes
// "host/osm/reverse" and then "host/osm". An address without the suffix loses only its trailing
// slashes.
std::string GeocodeGlibGeocoder::baseAddressOf(const std::string& reverseAddress) {
    std::string base = reverseAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.ends_with(reverseSuffix)) base.erase(base.size() - std::string(reverseSuffix).size());
    return base;
}

void GeocodeGlibGeocoder::reverseGeocode(const Location& location, Completion completion) {
    GeocodeNominatim* backend = geocode_nominatim_new(baseAddress_.c_str(), "");
    // An accuracy of zero or less is passed on as unknown rather than as a real radius.
    GeocodeLocation* where = geocode_location_new(location.coordinate.latitude, location.coordinate.longitude,
                                                  location.horizontalAccuracy > 0 ? location.horizontalAccuracy
                                                                                  : GEOCODE_LOCATION_ACCURACY_UNKNOWN);
    GeocodeReverse* reverse = geocode_reverse_new_for_location(where);
    geocode_reverse_set_backend(reverse, GEOCODE_BACKEND(backend));
    geocode_reverse_resolve_async(reverse, cancellable_, &GeocodeGlibGeocoder::resolved, new Request{&queue_, std::move(completion)});
    // The pending operation keeps the reverse object alive, and that object holds its location and
    // backend, so the local references can go before the answer arrives.
    g_object_unref(where);
    g_object_unref(backend);
    g_object_unref(reverse);
}

void GeocodeGlibGeocoder::resolved(GObject* source, GAsyncResult* result, gpointer data) {
    // Shared with the posted task, which keeps the completion alive until it has run.
    std::shared_ptr<Request> request(static_cast<Request*>(data));
    GError* error = nullptr;
    GeocodePlace* place = geocode_reverse_resolve_finish(GEOCODE_REVERSE(source), result, &error);
    std::vector<Placemark> placemarks;
    std::optional<Error> failure;
    if (error) {
        failure = geocodeError(codeFor(error), error->message);
        g_error_free(error);
    } else if (auto placemark = placemarkOf(place)) {
        placemarks.push_back(std::move(*placemark));
    } else {
        failure = geocodeError(NominatimReverseAnswer::geocodeFoundNoResult, "the place has no country code");
    }
    if (place) g_object_unref(place);
    request->queue->post([request, placemarks = std::move(placemarks), failure] { request->completion(placemarks, failure); });
}

}  // namespace platform::gtk
