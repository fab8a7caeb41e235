// The bridge events of the profile pages and the screens the profile opens.
#include "web/RVNProfileViewController.h"

#include "app/AppEvents.h"
#include "platform/Environment.h"
#include "platform/screen/NavigationController.h"
#include "web/RVNConsignmentViewController+SegueDestinations.h"
#include "web/SegueDestinationScreens.h"
#include "web/ViewControllerWebViewNavigation.h"
#include "web/WebViewCommonRequests.h"

// Registered once, by the root screen, for the web view its children borrow.
RVNWebBridgeEvents RVNProfileViewController::makeBridgeEvents() {
    auto weak = weakSelf();
    RVNWebBridgeEvents events;
    events.on(goToProfileWithFullReloadEvent, [weak](const nlohmann::json&) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->popTopScreen();
        platform::Environment::current().mainQueue().postAfter(fullReloadDelay, [weak] {
            auto later = weak.lock();
            if (later && later->webView()) rvn_loadProfileURLRequest(*later->webView());
        });
    });
    events.on(feedbackEvent, [weak](const nlohmann::json&) {
        if (auto screen = weak.lock()) rvn_performSegueWithID(*screen, feedbackPushSegue);
    });
    events.on(goToProfileEvent, [weak](const nlohmann::json&) {
        if (auto screen = weak.lock()) screen->popTopScreen();
    });
    events.on(loggedOutEvent, [weak](const nlohmann::json&) {
        auto screen = weak.lock();
        if (!screen) return;
        AppEvents::post(AppEvents::logoutNotification, screen.get());
        screen->dismissViewControllerAnimated(true);
    });
    return events;
}

void RVNProfileViewController::popTopScreen() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// A child is marked before the shared part hands it the web view, which loads its view.
void RVNProfileViewController::prepareForSegue(platform::StoryboardSegue& segue, const std::any& sender) {
    const auto& identifier = segue.identifier();
    if (identifier == webviewPushSegue || identifier == doubleWebViewSegue) prepareChildSegue(segue);
    RVNSharedWebViewController::prepareForSegue(segue, sender);
    if (identifier == feedbackPushSegue) {
        segue.destinationViewController()->setHidesBottomBarWhenPushed(true);
        segue.destinationViewController()->navigationItem().setRightBarButtonItem(nullptr);
    }
    if (identifier == interceptURLSegue) prepareInterceptURLSegue(segue);
}

// The shared part then moves the web view and the route handler over and hides the tab bar.
void RVNProfileViewController::prepareChildSegue(platform::StoryboardSegue& segue) {
    auto child = std::dynamic_pointer_cast<RVNProfileViewController>(segue.destinationViewController());
    if (!child) return;
    child->isChildViewController_ = true;
    child->navigationItem().setRightBarButtonItem(nullptr);
}

void RVNProfileViewController::prepareInterceptURLSegue(platform::StoryboardSegue& segue) {
    SegueDestinationScreens::handOver(segue, currentTappedInterceptPushURL_, &RVNInterceptURLDestination::setInterceptURL);
}
