/*
 * Prepares the screens that web screens open, and presents the barcode scanner. The prepare
 * functions run while a segue is under way, before its destination shows: each looks for a role on
 * the destination and passes values through it, and a destination without the role gets no values.
 * The scanner needs no segue, as its screen is made from a storyboard and presented directly.
 */
#include "web/WebScreenSegues.h"

#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/Storyboard.h"
#include "platform/screen/StoryboardSegue.h"
#include "services/DebugLog.h"
#include "web/BarcodeScannerScenes.h"
#include "web/DeviceFamily.h"
#include "web/RVNSegueDestinations.h"
#include "web/SegueDestinationScreens.h"

namespace WebScreenSegues {

using SegueDestinationScreens::shownScreen;
// Checks the destination itself, without looking inside a navigation stack as the other two do, so
// the map must be the direct target.
void prepareMap(platform::StoryboardSegue& segue, const std::string& pickupPointID, const std::string& countryCode) {
    const auto& destination = segue.destinationViewController();
    if (auto* map = dynamic_cast<RVNPickupPointOnMapDestination*>(destination.get())) {
        map->setPickupPointID(pickupPointID);
        map->setCountryCodeForPickupPoint(countryCode);
    }
    // Applies with or without the map role, and has to be set before the push to take effect. The
    // destination must not be null.
    destination->setHidesBottomBarWhenPushed(true);
}

void prepareShare(platform::StoryboardSegue& segue, const std::string& consignmentID) {
    // The destination may be a navigation stack, so the role is looked for on its top screen.
    const auto screen = shownScreen(segue.destinationViewController());
    if (auto* sharer = dynamic_cast<RVNConsignmentSharerDestination*>(screen.get())) {
        sharer->setConsignmentSharerForConsignmentID(consignmentID);
    }
}

void prepareInterceptURL(platform::StoryboardSegue& segue, const std::string& interceptURL) {
    const auto screen = shownScreen(segue.destinationViewController());
    if (auto* intercepted = dynamic_cast<RVNInterceptURLDestination*>(screen.get())) {
        intercepted->setInterceptURL(interceptURL);
    }
}

void presentBarcodeScanner(platform::ViewController& presenter) {
    // Read once, so the storyboard and the scene name are for the same device family.
    const bool tablet = DeviceFamily::isTablet();
    const auto storyboard =
        platform::ScreenEnvironment::current().storyboard(tablet ? BarcodeScannerScenes::tabletStoryboard : BarcodeScannerScenes::phoneStoryboard);
    auto scanner = storyboard ? storyboard->instantiateViewControllerWithIdentifier(tablet ? BarcodeScannerScenes::tabletScene
                                                                                           : BarcodeScannerScenes::phoneScene)
                              : nullptr;
    // Reached when either the storyboard or its scene is unavailable; the presenter then stays as
    // it is and only the log tells of it.
    if (!scanner) {
        RVN_DLOG("%@ showBarcodeScanner: no scanner screen", presenter.className());
        return;
    }
    // The style must be set before presenting, since the presentation uses it.
    scanner->setModalTransitionStyle(platform::ViewController::ModalTransitionStyle::coverVertical);
    presenter.presentViewController(std::move(scanner), true);
}

}  // namespace WebScreenSegues
