/*
 * Builds hits and renders them as log text; the factories leave value and fields unset for the
 * caller or tracker to fill.
 */
#include "platform/outside/AnalyticsHit.h"

#include <utility>

namespace platform {

AnalyticsHit AnalyticsHit::event(std::string category, std::string action, std::string label) {
    AnalyticsHit hit;
    hit.kind = Kind::event;
    hit.category = std::move(category);
    hit.action = std::move(action);
    hit.label = std::move(label);
    return hit;
}

AnalyticsHit AnalyticsHit::screenView() {
    AnalyticsHit hit;
    hit.kind = Kind::screenView;
    return hit;
}

std::string AnalyticsHit::screenName() const {
    auto found = fields.find(screenNameField);
    // An unset screen name reads as empty, so describe() then gives "screen " with nothing after
    // it.
    return found == fields.end() ? std::string() : found->second;
}

std::string AnalyticsHit::describe() const {
    if (kind == Kind::screenView) return "screen " + screenName();
    // The optional value is left out of the text.
    return "event " + category + "/" + action + "/" + label;
}

}  // namespace platform
