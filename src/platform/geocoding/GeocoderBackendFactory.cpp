/*
 * Chooses the back end for new geocoders, with one factory shared per Environment.
 */
#include "platform/geocoding/GeocoderBackendFactory.h"

#include "platform/Environment.h"
#include "platform/geocoding/NominatimGeocoder.h"

namespace platform {

GeocoderBackendFactory& GeocoderBackendFactory::current() {
    return Environment::current().shared<GeocoderBackendFactory>([] { return std::make_unique<GeocoderBackendFactory>(); });
}

std::unique_ptr<GeocoderBackend> GeocoderBackendFactory::make(const std::string& serviceAddress) const {
    // The maker is consulted on each call, so installing one leaves back ends already made as they
    // are.
    if (maker_) return maker_(serviceAddress);
    return std::make_unique<NominatimGeocoder>(serviceAddress);
}

}  // namespace platform
