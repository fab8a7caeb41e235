// The screens the received-parcels screen opens: segues and the scanner.
#include "web/RVNConsignmentViewController.h"

#include "app/KDVAppDelegate.h"
#include "auth/AuthenticateIfNoSession.h"
#include "auth/SessionCookie.h"
#include "platform/screen/NavigationController.h"
#include "services/DebugLog.h"
#include "web/RVNSegueDestinations.h"
#include "web/SegueDestinationScreens.h"
#include "web/ViewControllerWebViewNavigation.h"
#include "web/WebScreenSegues.h"

bool RVNConsignmentViewController::shouldPerformSegueWithIdentifier(const std::string& identifier,
                                                                     const std::any& sender) {
    // Only the intercepted page without a session cookie is held back; for the rest the shared web
    // screen decides.
    if (identifier != interceptURLSegue || rvn_hasSessionCookie()) {
        return RVNSharedWebViewController::shouldPerformSegueWithIdentifier(identifier, sender);
    }
    performInterceptSegueWhenSessionExists();
    // Refuses the segue for now. Returning true would open the page before its session exists, and
    // the callback would then open it a second time.
    return false;
}

// The intercepted pages need the web session: it is started first, and the segue follows.
void RVNConsignmentViewController::performInterceptSegueWhenSessionExists() {
    auto weak = weakSelf();
    // The running check is held in a member and released by whichever callback comes. A further
    // tap before that puts a new check in its place.
    interceptSessionCheck_ = authenticateIfNoSession(
        KDVAppDelegate::sharedProcessPool(),
        [weak] {
            auto screen = weak.lock();
            if (!screen) return;
            screen->interceptSessionCheck_.reset();
            // Performed directly, without asking shouldPerformSegueWithIdentifier again, so a
            // cookie that is still absent cannot start the check over in a loop.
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
        // A pushed received-parcels screen makes no login flow of its own; it shares this one.
        // Without the hand-over its login, log-out and renewal calls would do nothing. A
        // destination of another type gives null here and is left as it is.
        if (auto pushed = std::dynamic_pointer_cast<RVNConsignmentViewController>(segue.destinationViewController())) {
            pushed->loginFlow_ = loginFlow_;
        }
    }
    if (segue.identifier() == mapSegue) {
        // The map and share values were stored by the bridge events just before they started these
        // segues.
        WebScreenSegues::prepareMap(segue, consignmentOpenOnMapID_, countryCodeForConsignmentOpenOnMapID_);
    }
    if (segue.identifier() == interceptURLSegue) prepareInterceptURLSegue(segue);
    if (segue.identifier() == shareSegue) WebScreenSegues::prepareShare(segue, consignmentIDToBeShared_);
}

void RVNConsignmentViewController::prepareInterceptURLSegue(platform::StoryboardSegue& segue) {
    SegueDestinationScreens::handOver(segue, currentTappedInterceptURL_, &RVNInterceptURLDestination::setInterceptURL);
}

// Presented from the front screen, since this one may be covered by a pushed or modal screen when
// the scan is asked for.
void RVNConsignmentViewController::showBarcodeScanner() { WebScreenSegues::presentBarcodeScanner(*frontScreen()); }
