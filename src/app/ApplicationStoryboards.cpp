#include "app/Storyboards.h"

#include "sharing/ShareScenes.h"

namespace Storyboards {

void registerApplicationStoryboards() {
    SceneRegistrars registrars;
    registrars.trakko = [](platform::Storyboard& storyboard) {
        registerConsignmentScenes(storyboard);
        ShareScenes::registerShareScenes(storyboard);
    };
    registerStoryboards(registrars);
}

}  // namespace Storyboards
