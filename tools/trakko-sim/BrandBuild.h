#pragma once

#include "CommandLine.h"

namespace platform {
class Bundle;
}

namespace sim {

// Makes the bundle the build of the brand: its configuration file ("RavnorConfig" or
// "VeskoConfig") and the application name its pages see in the user agent ("RavnorApp" or
// "VeskoApp"), over the build settings given.
void applyBrandBuild(platform::Bundle& bundle, Brand brand);

}  // namespace sim
