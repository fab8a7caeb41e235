/*
 * Makes the received-parcels screen the storyboard's initial scene and joins it by name to the
 * screens it opens. The map is pushed onto the stack, while the intercepted page and the share
 * screen open modally. The segues common to the web screens are added under the same scene name.
 */
#include "web/RVNConsignmentViewController+Storyboard.h"

#include "platform/screen/Storyboard.h"
#include "web/RVNConsignmentViewController.h"

void registerConsignmentScenes(platform::Storyboard& storyboard) {
    using Kind = platform::StoryboardSegue::Kind;
    const std::string scene = Storyboards::consignmentScene;
    storyboard.addScene(scene, [] { return std::make_shared<RVNConsignmentViewController>(); });
    storyboard.setInitialScene(scene);
    RVNSharedWebViewController::addWebViewSegues(storyboard, scene);
    storyboard.addSegue(scene, RVNConsignmentViewController::mapSegue,
                        {ConsignmentScenes::pickupPointOnMapScene, Kind::push, {}});
    storyboard.addSegue(scene, RVNConsignmentViewController::interceptURLSegue,
                        {ConsignmentScenes::interceptURLScene, Kind::modal, {}});
    storyboard.addSegue(scene, RVNConsignmentViewController::shareSegue,
                        {ConsignmentScenes::shareScene, Kind::modal, {}});
}
