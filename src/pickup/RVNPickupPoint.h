#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Decimal.h"

// One of the carrier's pickup points as the pickup-point service describes it. Made by the
// factory from one element of an answer's "pickupPoint" array and then shared by reference;
// only the distance changes afterwards (the finder clears it when location services are off).
class RVNPickupPoint {
public:
    // Never fails: unknown members are ignored, members of another kind leave fields absent.
    static std::shared_ptr<RVNPickupPoint> pickupPointWithDictionary(const nlohmann::json& dictionary);

    std::optional<std::string> address;
    std::optional<std::string> city;
    std::optional<std::string> countryCode;
    std::optional<std::string> country;
    // Absent without the member; not-a-number for text that is no decimal number.
    std::optional<platform::Decimal> distanceInKm;
    // The JSON value (a number, or text holding one); read with latitudeValue().
    nlohmann::json latitude;
    std::int64_t ID = 0;
    std::optional<std::string> locationDescription;
    nlohmann::json longitude;
    std::optional<std::string> muncipality;
    std::optional<std::string> name;
    std::optional<std::string> openingHoursEnglish;
    std::optional<std::string> openingHoursNorwegian;
    std::optional<std::string> openingHoursDanish;
    std::optional<std::string> openingHoursSwedish;
    std::optional<std::string> visitingAddress;

    // The coordinates as double-precision degrees: 0.0 when absent or unreadable.
    double latitudeValue() const;
    double longitudeValue() const;
    // The distance's decimal text ("1.3"); none when absent or not a number.
    std::optional<std::string> distanceText() const;
};
