/*
 * Serialises a pickup point to JSON: a fixed set of members, plus optional ones that depend on the
 * caller's arguments and the point's own data.
 */
#include "model/PickupPoint.h"

#include <algorithm>
#include <cmath>

#include "model/Towns.h"

namespace sandbox {

std::string distanceText(double km) {
    // Rounding to whole tenths first makes the carry come out right: 2.96 km is 30 tenths, giving
    // "3.0". Negative distances count as zero.
    const long long tenths = std::llround(std::max(0.0, km) * 10.0);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

nlohmann::json PickupPoint::toJson(std::optional<double> distanceKm, bool withExtraHours,
                                   TimePoint today) const {
    nlohmann::json json = {
        {"id", id},
        {"unitNumber", unitNumber()},
        {"name", name},
        {"address", visitingAddress + ", " + postalCode + " " + city},
        {"visitingAddress", visitingAddress},
        {"postalCode", postalCode},
        {"city", city},
        {"muncipality", municipality},
        {"countryCode", countryCode},
        {"country", countryName(countryCode)},
        {"latitude", latitude},
        {"longitude", longitude},
        {"locationDescription", locationDescription},
        {"openingHoursNorwegian", openingHours.norwegian},
        {"openingHoursEnglish", openingHours.english},
        {"openingHoursDanish", openingHours.danish},
        {"openingHoursSwedish", openingHours.swedish},
    };
    // Written as text, not as a number, and left out entirely when no distance is given.
    if (distanceKm) json["distanceInKm"] = distanceText(*distanceKm);
    if (withExtraHours && !specialOpeningHours.empty()) {
        json["specialOpeningHours"] = specialOpeningHours;
    }
    // At most one period exists, yet it goes out as a one-element array.
    if (withExtraHours && temporaryOpeningHours) {
        json["temporaryOpeningHours"] =
            nlohmann::json::array({temporaryOpeningHours->toJson(today)});
    }
    return json;
}

}  // namespace sandbox
