#pragma once

#include <variant>

#include <nlohmann/json.hpp>

#include "platform/geocoding/Placemark.h"
#include "platform/net/Error.h"

namespace platform {

// Reads the answer of a Nominatim-compatible reverse geocoding service (format "jsonv2"):
// "address.country_code" (any letter case) becomes the placemark's country code,
// "address.country" its country, the first of "city", "town", "village", "municipality" its
// town, "lat" and "lon" its coordinate. An answer that is not an object, carries "error" or
// has no two-letter country code is the error "kCLErrorDomain" 8 (no result): a failure is
// never a made-up country.
namespace NominatimReverseAnswer {

inline constexpr long geocodeFoundNoResult = 8;

std::variant<Placemark, Error> parse(const nlohmann::json& answer);

}  // namespace NominatimReverseAnswer
}  // namespace platform
