#pragma once

#include "core/SandboxClock.h"
#include "model/PickupPointCatalog.h"
#include "model/SeedData.h"

namespace sandbox {

// The demo data set (see sandbox/README.md); event times and dates are relative to `now`.
SeedData builtInSeed(TimePoint now, const PickupPointCatalog& pickupPoints);

}  // namespace sandbox
