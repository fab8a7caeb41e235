#pragma once

#include <nlohmann/json.hpp>

namespace sim::ScreenDump {

// The screens: "selectedTab", "tabs" (each "title" and "stack"), "presented" (front last),
// "alerts" (front last: "title", "message", "buttons"), "tabBarHidden" (hidden, or moved off
// the bottom of the tab screen), "navigationBarHidden" (of the front navigation stack) and
// "statusBar" ("default" or "lightContent"), and "transitionRunning" (a screen transition has
// not ended yet).
void addTo(nlohmann::json& dump);

}  // namespace sim::ScreenDump
