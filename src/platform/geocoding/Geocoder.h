#pragma once

#include <memory>
#include <string>

#include "platform/geocoding/GeocoderBackend.h"

namespace platform {

// Reverse geocoding of positions into placemarks, against the reverse endpoint of a
// Nominatim-compatible service at the given address, through the back end of the
// environment's factory. The completion runs once on the main queue; destroying the geocoder
// cancels what is outstanding, which then completes with an error.
class Geocoder {
public:
    using Completion = GeocoderBackend::Completion;

    explicit Geocoder(const std::string& serviceAddress);
    void reverseGeocodeLocation(const Location& location, Completion completion);

private:
    std::unique_ptr<GeocoderBackend> backend_;
};

}  // namespace platform
