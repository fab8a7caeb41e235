#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/ShortcutItem.h"

namespace platform {

// Why the platform started the process: a push message the user opened, a relaunch for a
// location event, or a quick action. Empty options mean an ordinary start.
struct ApplicationLaunchOptions {
    std::optional<nlohmann::json> remoteNotification;
    bool location = false;
    std::optional<ShortcutItem> shortcutItem;
    // Not an option the delegate sees: the process starts in the background (a relaunch for a
    // location event) and becomes active only when the user opens it.
    bool inBackground = false;

    bool empty() const { return !remoteNotification && !location && !shortcutItem; }
};

}  // namespace platform
