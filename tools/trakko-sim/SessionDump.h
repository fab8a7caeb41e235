#pragma once

#include <nlohmann/json.hpp>

namespace sim::SessionDump {

// The user's session and the application object: "loggedIn", "tokenStored" (a token record
// in the keychain), "settings" (the persisted settings keys that have been written, with
// their stored values), "shortcutItems" (types) and "badge".
void addTo(nlohmann::json& dump);

}  // namespace sim::SessionDump
