#include "app/Storyboards.h"

namespace Storyboards {

void registerApplicationStoryboards() {
    SceneRegistrars registrars;
    registrars.trakko = registerConsignmentScenes;
    registerStoryboards(registrars);
}

}  // namespace Storyboards
