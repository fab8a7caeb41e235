/*
 * Decides which scenes each storyboard can create, by handing one registration function per
 * storyboard to registerStoryboards. The scanner's storyboards are registered separately at the
 * end.
 */
#include "app/Storyboards.h"
#include "pickup/PickupPointScenes.h"
#include "scanner/ScannerStoryboards.h"
#include "sharing/ShareScenes.h"
#include "web/WebScenes.h"
#include "web/ProfileScenes.h"

namespace Storyboards {

void registerApplicationStoryboards() {
    SceneRegistrars registrars;
    registrars.trakko = [](platform::Storyboard& storyboard) {
        // Each function fills only the storyboard it is given, so scenes needed in several, such
        // as the intercept-URL ones, are registered once in each. The lambdas capture nothing and
        // so depend on no local state.
        registerConsignmentScenes(storyboard);
        PickupPointScenes::registerPickupPointOnMapScenes(storyboard);
        ShareScenes::registerShareScenes(storyboard);
        WebScenes::registerInterceptURLScenes(storyboard);
    };
    registrars.sending = [](platform::Storyboard& storyboard) {
        WebScenes::registerSendeScenes(storyboard);
        WebScenes::registerInterceptURLScenes(storyboard);
        PickupPointScenes::registerPickupPointOnMapScenes(storyboard);
        ShareScenes::registerShareScenes(storyboard);
    };
    registrars.zararodiza = PickupPointScenes::registerFinderScenes;
    registrars.profilePage = [](platform::Storyboard& storyboard) {
        ProfileScenes::registerProfileScenes(storyboard);
        WebScenes::registerInterceptURLScenes(storyboard);
    };
    registerStoryboards(registrars);
    ScannerStoryboards::registerScannerStoryboards();
}

}  // namespace Storyboards
