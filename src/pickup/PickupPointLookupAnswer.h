#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The special and temporary opening hours in the answer of a lookup by identifier (the
// category NSDictionary(Hjaltor)): read from the first element of "pickupPoint"; a missing or
// differently typed member counts as absent.
namespace PickupPointLookupAnswer {

// The first object of "temporaryOpeningHours", or none.
std::optional<nlohmann::json> temporaryOpeningHoursDictionary(const nlohmann::json& answer);
// The "specialOpeningHours" lines when there is at least one (non-text elements are left
// out), or none.
std::optional<std::vector<std::string>> specialOpeningHoursDictionary(const nlohmann::json& answer);

}  // namespace PickupPointLookupAnswer
