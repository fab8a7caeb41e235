// The screens the received-parcels screen opens: segues and the scanner.
#include "web/RVNConsignmentViewController.h"

#include "auth/AuthenticateIfNoSession.h"
#include "auth/SessionCookie.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/Storyboard.h"
#include "services/DebugLog.h"
#include "web/DeviceFamily.h"
#include "web/RVNConsignmentViewController+SegueDestinations.h"
#include "web/SegueDestinationScreens.h"
#include "web/ViewControllerWebViewNavigation.h"

using SegueDestinationScreens::shownScreen;

bool RVNConsignmentViewController::shouldPerformSegueWithIdentifier(const std::string& identifier,
                                                                     const std::any& sender) {
    if (identifier != interceptURLSegue || rvn_hasSessionCookie()) {
        return RVNSharedWebViewController::shouldPerformSegueWithIdentifier(identifier, sender);
    }
    performInterceptSegueWhenSessionExists();
    return false;
}

// The intercepted pages need the web session: it is started first, and the segue follows.
void RVNConsignmentViewController::performInterceptSegueWhenSessionExists() {
    auto weak = weakSelf();
    interceptSessionCheck_ = authenticateIfNoSession(
        [weak] {
            auto screen = weak.lock();
            if (!screen) return;
            screen->interceptSessionCheck_.reset();
            rvn_performSegueWithID(*screen, interceptURLSegue);
        },
        [weak](const platform::Error&) {
            auto screen = weak.lock();
            if (!screen) return;
            screen->interceptSessionCheck_.reset();
            screen->presentNoConnectionAlert();
        });
}

void RVNConsignmentViewController::showMenu(const std::any&) { rvn_performSegueWithID(*this, menuSegue); }

void RVNConsignmentViewController::prepareForSegue(platform::StoryboardSegue& segue, const std::any& sender) {
    RVNSharedWebViewController::prepareForSegue(segue, sender);
    if (segue.identifier() == webviewPushSegue || segue.identifier() == doubleWebViewSegue) {
        if (auto pushed = std::dynamic_pointer_cast<RVNConsignmentViewController>(segue.destinationViewController())) {
            pushed->loginFlow_ = loginFlow_;
        }
    }
    if (segue.identifier() == mapSegue) prepareMapSegue(segue);
    if (segue.identifier() == interceptURLSegue) prepareInterceptURLSegue(segue);
    if (segue.identifier() == shareSegue) prepareShareSegue(segue);
}

void RVNConsignmentViewController::prepareMapSegue(platform::StoryboardSegue& segue) {
    const auto& destination = segue.destinationViewController();
    if (auto* map = dynamic_cast<RVNPickupPointOnMapDestination*>(destination.get())) {
        map->setPickupPointID(consignmentOpenOnMapID_);
        map->setCountryCodeForPickupPoint(countryCodeForConsignmentOpenOnMapID_);
    }
    destination->setHidesBottomBarWhenPushed(true);
}

void RVNConsignmentViewController::prepareInterceptURLSegue(platform::StoryboardSegue& segue) {
    SegueDestinationScreens::handOver(segue, currentTappedInterceptURL_, &RVNInterceptURLDestination::setInterceptURL);
}

void RVNConsignmentViewController::prepareShareSegue(platform::StoryboardSegue& segue) {
    const auto screen = shownScreen(segue.destinationViewController());
    if (auto* sharer = dynamic_cast<RVNConsignmentSharerDestination*>(screen.get())) {
        sharer->setConsignmentSharerForConsignmentID(consignmentIDToBeShared_);
    }
}

void RVNConsignmentViewController::showBarcodeScanner() {
    const bool tablet = DeviceFamily::isTablet();
    const auto storyboard =
        platform::ScreenEnvironment::current().storyboard(tablet ? tabletScannerStoryboard : phoneScannerStoryboard);
    auto scanner = storyboard ? storyboard->instantiateViewControllerWithIdentifier(tablet ? tabletScannerScene
                                                                                           : phoneScannerScene)
                              : nullptr;
    if (!scanner) {
        RVN_DLOG("RVNConsignmentViewController showBarcodeScanner: no scanner screen");
        return;
    }
    scanner->setModalTransitionStyle(ModalTransitionStyle::coverVertical);
    frontScreen()->presentViewController(std::move(scanner), true);
}
