#pragma once

#include <optional>
#include <string>

#include "platform/location/Location.h"

namespace platform {

// What reverse geocoding tells of a position: its country (ISO 3166-1 alpha-2 code, upper
// case, and name) and town.
struct Placemark {
    LocationCoordinate2D coordinate;
    std::optional<std::string> isoCountryCode;
    std::string country;
    std::string locality;
};

}  // namespace platform
