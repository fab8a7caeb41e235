#pragma once

#include "app/Storyboards.h"

// The scenes the received-parcels screen's segues lead to, made by the subsystems that own
// them: until a scene is registered in the storyboard, its segue does nothing.
namespace ConsignmentScenes {
inline constexpr const char* pickupPointOnMapScene = "RVNConsignmentOnMapViewController";
inline constexpr const char* interceptURLScene = "RVNInterceptURLViewController";
inline constexpr const char* shareScene = "RVNShareNavigationController";
}  // namespace ConsignmentScenes
