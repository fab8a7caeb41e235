#pragma once

#include <nlohmann/json.hpp>

namespace sim::PushDump {

// Push messages, regions and notices: "push" ("registered": the device is registered for push
// messages; "deviceToken": its token's hex text, null before one was delivered),
// "monitoredRegions" (each "identifier", "latitude", "longitude", "radius"), "notifications"
// (every local notification delivered in this run, oldest first: "body", "sound", "opened")
// and "fetchCompletions" (the results handed to background-fetch completions since the last
// dump: "newData", "noData" or "failed").
void addTo(nlohmann::json& dump);

}  // namespace sim::PushDump
