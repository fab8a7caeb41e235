/*
 * Digs the temporary and special opening hours out of a lookup answer. Both readers start at
 * firstPoint and test each type before access, so an unexpected answer gives none and not an
 * exception.
 */
#include "pickup/PickupPointLookupAnswer.h"

namespace PickupPointLookupAnswer {
namespace {

using nlohmann::json;

const json* firstPoint(const json& answer) {
    if (!answer.is_object()) return nullptr;
    const auto points = answer.find("pickupPoint");
    if (points == answer.end() || !points->is_array() || points->empty() || !points->front().is_object()) return nullptr;
    return &points->front();
}

// The pointer refers into the object passed in and is valid while that JSON lives unchanged; the
// public functions return copies.
const json* arrayMember(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_array() ? &*found : nullptr;
}

}  // namespace

std::optional<json> temporaryOpeningHoursDictionary(const json& answer) {
    const json* point = firstPoint(answer);
    const json* periods = point ? arrayMember(*point, "temporaryOpeningHours") : nullptr;
    // Later periods are not consulted, even when the first element is not an object.
    if (!periods || periods->empty() || !periods->front().is_object()) return std::nullopt;
    return periods->front();
}

std::optional<std::vector<std::string>> specialOpeningHoursDictionary(const json& answer) {
    const json* point = firstPoint(answer);
    const json* lines = point ? arrayMember(*point, "specialOpeningHours") : nullptr;
    if (!lines || lines->empty()) return std::nullopt;
    std::vector<std::string> texts;
    for (const auto& line : *lines) {
        if (line.is_string()) texts.push_back(line.get<std::string>());
    }
    // The list can be empty here: [1] gives an empty list, not none, because the emptiness test
    // looks at the elements before filtering.
    return texts;
}

}  // namespace PickupPointLookupAnswer
