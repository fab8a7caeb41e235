#pragma once

#include <optional>
#include <string>

#include "CommandLine.h"

namespace platform {
class Environment;
}

namespace sim {

// Makes the environment's device and main screen the phone or tablet the console simulates:
// idiom, model name, hardware model identifier ("iPhone7,2" and "iPad4,1" unless one is
// given) and screen size (375 × 667 and 768 × 1024 points, scale 2).
void setUpDevice(platform::Environment& environment, DeviceKind kind, const std::optional<std::string>& modelIdentifier);

}  // namespace sim
