#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "pickup/KDVPickupPointAnnotation.h"

using PickupPointAnnotations = std::vector<std::shared_ptr<KDVPickupPointAnnotation>>;

// Result sets of the pickup-point service's answers.
namespace PickupPointResults {

// One annotation per element of the answer's "pickupPoint" array, in its order. An answer
// that is not an object or has no such array gives none; elements that are not objects, and
// points whose coordinates lie off the globe, are left out.
PickupPointAnnotations fromAnswer(const nlohmann::json& answer);
// The last placeable element only (the parcel-on-map screen's rule); none when there is none.
std::shared_ptr<KDVPickupPointAnnotation> lastFromAnswer(const nlohmann::json& answer);
// Sorted by distance, ascending and stable; absent and not-a-number distances go last.
PickupPointAnnotations sortedByDistance(PickupPointAnnotations annotations);

}  // namespace PickupPointResults
