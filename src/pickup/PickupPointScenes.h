#pragma once

namespace platform {
class Storyboard;
}

// The pickup-point scenes of the tab storyboards.
namespace PickupPointScenes {

inline constexpr const char* finderScene = "RVNNearestDropPointMapViewController";
inline constexpr const char* detailScene = "RVNPickupPointDetailViewController";
inline constexpr const char* detailStackScene = "RVNPickupPointDetailNavigationController";

// The finder as the tab's initial scene, with its detail segue (a presented stack with a
// close button).
void registerFinderScenes(platform::Storyboard& storyboard);
// The parcel-on-map scene and its detail segue (pushed, without close button).
void registerPickupPointOnMapScenes(platform::Storyboard& storyboard);

}  // namespace PickupPointScenes
