#pragma once

#include <vector>

#include "model/PickupPoint.h"

namespace sandbox {

// The data set: pickup points scattered around the towns of Norway, Denmark and Sweden, the
// same on every run. Identifiers: Norway from 100001, Denmark from 200001, Sweden from 300001.
// Every 7th point of a country has special hours; every 9th has a period of temporary hours
// (in turn current, already over, not yet begun).
std::vector<PickupPoint> generatePickupPoints();

}  // namespace sandbox
