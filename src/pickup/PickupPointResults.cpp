/*
 * Turns a lookup answer into map annotations and orders them by distance. Elements pass through
 * annotationOf, which drops those that are not objects or have no usable coordinate, so the
 * results hold no null pointers apart from lastFromAnswer's "none".
 */
#include "pickup/PickupPointResults.h"

#include <algorithm>
#include <cmath>

namespace PickupPointResults {
namespace {

bool isPlaceable(const RVNPickupPoint& point) {
    const double latitude = point.latitudeValue();
    const double longitude = point.longitudeValue();
    // Keeps NaN, infinite and out-of-range coordinates off the map; the limits 90 and 180
    // themselves are accepted.
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90 && std::fabs(longitude) <= 180;
}

std::shared_ptr<KDVPickupPointAnnotation> annotationOf(const nlohmann::json& element) {
    if (!element.is_object()) return nullptr;
    auto point = RVNPickupPoint::pickupPointWithDictionary(element);
    if (!isPlaceable(*point)) return nullptr;
    return std::make_shared<KDVPickupPointAnnotation>(std::move(point));
}

const nlohmann::json* pointsOf(const nlohmann::json& answer) {
    if (!answer.is_object()) return nullptr;
    const auto found = answer.find("pickupPoint");
    return found != answer.end() && found->is_array() ? &*found : nullptr;
}

bool hasDistance(const KDVPickupPointAnnotation& annotation) {
    const auto& distance = annotation.pickupPoint()->distanceInKm;
    return distance && !distance->isNaN();
}

}  // namespace

PickupPointAnnotations fromAnswer(const nlohmann::json& answer) {
    PickupPointAnnotations annotations;
    const nlohmann::json* points = pointsOf(answer);
    if (!points) return annotations;
    for (const auto& element : *points) {
        if (auto annotation = annotationOf(element)) annotations.push_back(std::move(annotation));
    }
    return annotations;
}

std::shared_ptr<KDVPickupPointAnnotation> lastFromAnswer(const nlohmann::json& answer) {
    const nlohmann::json* points = pointsOf(answer);
    if (!points || points->empty()) return nullptr;
    // If the last element cannot be placed the result is null; earlier elements are not tried
    // instead.
    return annotationOf(points->back());
}

PickupPointAnnotations sortedByDistance(PickupPointAnnotations annotations) {
    std::stable_sort(annotations.begin(), annotations.end(), [](const auto& a, const auto& b) {
        // Points with a distance come before those without, and two without count as equal, so the
        // stable sort keeps their order: 3, none, 1 becomes 1, 3, none. NaN must count as no
        // distance, because comparing it would break the strict ordering that the sort requires.
        if (!hasDistance(*a) || !hasDistance(*b)) return hasDistance(*a) && !hasDistance(*b);
        return *a->pickupPoint()->distanceInKm < *b->pickupPoint()->distanceInKm;
    });
    return annotations;
}

}  // namespace PickupPointResults
