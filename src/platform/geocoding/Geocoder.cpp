#include "platform/geocoding/Geocoder.h"

namespace platform {

Geocoder::Geocoder(const std::string& serviceAddress) : backend_(GeocoderBackendFactory::current().make(serviceAddress)) {}

void Geocoder::reverseGeocodeLocation(const Location& location, Completion completion) {
    // The back end lives until its answer has been handed over.
    auto backend = backend_;
    backend->reverseGeocode(location, [backend, completion](const auto& placemarks, const auto& error) {
        completion(placemarks, error);
    });
}

}  // namespace platform
