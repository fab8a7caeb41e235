/*
 * Reads a route event leniently: a member that is missing or of the wrong type becomes an unset
 * optional or false, and a bad text an empty string, without raising an error. Unset and empty
 * stay apart, since the route handler skips an unset back list but acts on an empty one.
 */
#include "web/RVNRoutePayload.h"

using nlohmann::json;

namespace {

const json* member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::string textOf(const json* value) { return value != nullptr && value->is_string() ? value->get<std::string>() : ""; }

std::optional<std::vector<std::string>> backTitles(const json* value) {
    if (value == nullptr || !value->is_array()) return std::nullopt;
    std::vector<std::string> titles;
    titles.reserve(value->size());
    // A bad element becomes an empty title and does not vanish, because the route handler compares
    // the number of titles with the stack depth: ["A", 5] still counts as two.
    for (const auto& element : *value) titles.push_back(textOf(&element));
    return titles;
}

bool isTrue(const json* value) {
    if (value == nullptr) return false;
    if (value->is_boolean()) return value->get<bool>();
    // Accepts 1 and 0 as well as true and false; the text "true" counts as false.
    if (value->is_number()) return value->get<double>() != 0;
    return false;
}

std::optional<std::vector<RVNRouteAction>> actionList(const json* value) {
    if (value == nullptr || !value->is_array()) return std::nullopt;
    std::vector<RVNRouteAction> items;
    for (const auto& element : *value) {
        // Each element gives an item, so one that is not an object yields three empty texts.
        items.push_back({textOf(member(element, RVNRoutePayload::actionKey)),
                         textOf(member(element, RVNRoutePayload::actionTitleKey)),
                         textOf(member(element, RVNRoutePayload::callbackEventKey))});
    }
    return items;
}

std::optional<std::vector<std::string>> addresses(const json* value) {
    if (value == nullptr || !value->is_array()) return std::nullopt;
    std::vector<std::string> texts;
    for (const auto& element : *value) {
        // Unlike titles, non-strings are left out: ["a", 5] gives one address.
        if (element.is_string()) texts.push_back(element.get<std::string>());
    }
    return texts;
}

}  // namespace

RVNRoutePayload RVNRoutePayload::fromJSON(const json& payload) {
    RVNRoutePayload route;
    route.back = backTitles(member(payload, backKey));
    route.lastPage = isTrue(member(payload, lastPageKey));
    route.actions = actionList(member(payload, actionsKey));
    route.interceptUrls = addresses(member(payload, interceptUrlsKey));
    if (const json* title = member(payload, titleKey); title != nullptr && title->is_string()) {
        route.title = title->get<std::string>();
    }
    return route;
}
