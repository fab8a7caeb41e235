#pragma once

#include <nlohmann/json.hpp>

namespace sim::DeviceDump {

// The device's side: "prompts" (the system permission prompts showing, oldest first, by what
// they ask for: "location-always", ...) and "location" ("authorization", "servicesEnabled",
// "updating": some location manager runs updates).
void addTo(nlohmann::json& dump);

}  // namespace sim::DeviceDump
