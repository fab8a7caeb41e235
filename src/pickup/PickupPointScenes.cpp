/*
 * Registers the pickup-point screens in a storyboard as factories, one new controller per call,
 * and links each map screen to the detail screen by a segue. The finder presents the detail inside
 * its own navigation stack, while the parcel-on-map screen pushes it bare onto the stack it is
 * already in.
 */
#include "pickup/PickupPointScenes.h"

#include "pickup/RVNConsignmentOnMapViewController.h"
#include "pickup/RVNNearestDropPointMapViewController.h"
#include "pickup/RVNPickupPointDetailViewController.h"
#include "platform/Application.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/Storyboard.h"
#include "web/RVNConsignmentViewController+Storyboard.h"

namespace PickupPointScenes {

using Kind = platform::StoryboardSegue::Kind;

void registerFinderScenes(platform::Storyboard& storyboard) {
    storyboard.addScene(finderScene, [] { return std::make_shared<RVNNearestDropPointMapViewController>(); });
    storyboard.setInitialScene(finderScene);
    storyboard.addScene(detailStackScene, [] {
        auto stack = std::make_shared<platform::NavigationController>(std::make_shared<RVNPickupPointDetailViewController>());
        // The appearance's bar, as every navigation bar of the application has it.
        platform::Application::sharedApplication().appearance().applyTo(stack->navigationBar());
        return stack;
    });
    // The destination is the stack, not the detail screen inside it, so prepareForSegue receives a
    // navigation controller here.
    storyboard.addSegue(finderScene, RVNNearestDropPointMapViewController::pickupPointDetailSegue, {detailStackScene, Kind::modal, {}});
}

void registerPickupPointOnMapScenes(platform::Storyboard& storyboard) {
    const std::string scene = ConsignmentScenes::pickupPointOnMapScene;
    storyboard.addScene(scene, [] { return std::make_shared<RVNConsignmentOnMapViewController>(); });
    // Registered bare, since the stack it is pushed onto supplies the bar.
    storyboard.addScene(detailScene, [] { return std::make_shared<RVNPickupPointDetailViewController>(); });
    storyboard.addSegue(scene, RVNConsignmentOnMapViewController::pickupPointDetailSegue, {detailScene, Kind::push, {}});
}

}  // namespace PickupPointScenes
