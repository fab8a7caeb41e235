#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SandboxClock.h"
#include "model/OpeningHours.h"

namespace sandbox {

// One pickup point of the carrier (a post office or an agent shop).
struct PickupPoint {
    int id = 0;
    std::string name;
    std::string visitingAddress;
    std::string postalCode;
    std::string city;
    std::string municipality;
    std::string countryCode;  // "NO", "DK" or "SE"
    std::string locationDescription;
    double latitude = 0;
    double longitude = 0;
    OpeningHoursTexts openingHours;
    std::vector<std::string> specialOpeningHours;  // lines ready to show, the country's language
    std::optional<TemporaryOpeningHours> temporaryOpeningHours;

    std::string unitNumber() const { return std::to_string(id); }
    // The service's object; "distanceInKm" only when a distance is given, and the special and
    // temporary hours only when asked for (a lookup by identifier).
    nlohmann::json toJson(std::optional<double> distanceKm, bool withExtraHours,
                          TimePoint today) const;
};

// A distance as the service writes it: decimal text with one decimal ("1.3").
std::string distanceText(double km);

}  // namespace sandbox
