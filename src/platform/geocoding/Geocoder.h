#pragma once

#include <memory>
#include <string>

#include "platform/geocoding/GeocoderBackend.h"

namespace platform {

// Reverse geocoding of positions into placemarks, against the reverse geocoding service at
// the given base address (the back end of the environment's factory). The completion runs
// once on the main queue; a geocoder destroyed meanwhile still completes what it started.
class Geocoder {
public:
    using Completion = GeocoderBackend::Completion;

    explicit Geocoder(const std::string& serviceAddress);
    void reverseGeocodeLocation(const Location& location, Completion completion);

private:
    std::shared_ptr<GeocoderBackend> backend_;
};

}  // namespace platform
