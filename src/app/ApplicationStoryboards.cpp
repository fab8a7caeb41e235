#include "app/Storyboards.h"
#include "pickup/PickupPointScenes.h"

namespace Storyboards {

void registerApplicationStoryboards() {
    SceneRegistrars registrars;
    registrars.trakko = [](platform::Storyboard& storyboard) {
        registerConsignmentScenes(storyboard);
        PickupPointScenes::registerPickupPointOnMapScenes(storyboard);
    };
    registrars.zararodiza = PickupPointScenes::registerFinderScenes;
    registerStoryboards(registrars);
}

}  // namespace Storyboards
