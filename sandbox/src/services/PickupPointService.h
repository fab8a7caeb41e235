#pragma once

#include "core/Router.h"
#include "core/SandboxContext.h"

namespace sandbox {

// The pickup-point service below /pickup/, for the families "no", "dk" and "se":
//   <family>/location/<latitude>/<longitude>.json?numberOfResponses=N[&searchForText=T]
//   <family>/id/<identifier>.json
// Answers {"pickupPoint": [...]}: nearest first with "distanceInKm", or the one point with its
// special and temporary opening hours; 404 for an unknown identifier or family.
void addPickupPointService(Router& router, SandboxContext& context);

}  // namespace sandbox
