/*
 * Forwards each request to the back end chosen at construction, so a maker installed later affects
 * only geocoders created afterwards.
 */
#include "platform/geocoding/Geocoder.h"

#include "platform/geocoding/GeocoderBackendFactory.h"

namespace platform {

Geocoder::Geocoder(const std::string& serviceAddress) : backend_(GeocoderBackendFactory::current().make(serviceAddress)) {}

void Geocoder::reverseGeocodeLocation(const Location& location, Completion completion) {
    backend_->reverseGeocode(location, std::move(completion));
}

}  // namespace platform
