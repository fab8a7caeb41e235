#pragma once

#include <string>

namespace platform {

// A home-screen quick action: its type names what it does; the title is already localised.
// An empty type stands for an item whose type is missing.
struct ShortcutItem {
    std::string type;
    std::string localizedTitle;
    std::string localizedSubtitle;
    std::string iconImageName;

    static ShortcutItem withType(std::string type, std::string title, std::string iconImageName);
    bool operator==(const ShortcutItem&) const = default;
};

}  // namespace platform
