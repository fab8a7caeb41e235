#include "app/Storyboards.h"
#include "scanner/ScannerStoryboards.h"

namespace Storyboards {

void registerApplicationStoryboards() {
    SceneRegistrars registrars;
    registrars.trakko = registerConsignmentScenes;
    registerStoryboards(registrars);
    ScannerStoryboards::registerScannerStoryboards();
}

}  // namespace Storyboards
