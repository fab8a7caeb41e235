#pragma once

#include <map>
#include <optional>
#include <string>

namespace platform {

// One hit for the usage-analytics service: an event (category, action, label, optional value)
// or a screen view. fields holds the tracker's persistent fields at the moment it was sent
// ("&cd", the screen name, among them).
struct AnalyticsHit {
    enum class Kind { event, screenView };

    Kind kind = Kind::event;
    std::string category;
    std::string action;
    std::string label;
    std::optional<long> value;
    std::map<std::string, std::string> fields;

    static constexpr const char* screenNameField = "&cd";

    static AnalyticsHit event(std::string category, std::string action, std::string label);
    static AnalyticsHit screenView();
    std::string screenName() const;
    // One line for logs: "event category/action/label" or "screen <name>".
    std::string describe() const;
};

}  // namespace platform
