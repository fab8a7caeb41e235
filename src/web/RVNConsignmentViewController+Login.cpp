// The received-parcels screen's side of login, log-out and session renewal: the operations
// the login flow offers under the screen's names, and what the flow asks of the screen.
#include "web/RVNConsignmentViewController.h"

#include "app/KDVAppDelegate.h"
#include "auth/NoConnectionAlert.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/TabBarController.h"
#include "web/NavigationItemRefreshButton.h"
#include "web/RVNCustomActionBarButtonItem.h"
#include "web/ViewControllerWebViewNavigation.h"

namespace {

constexpr std::size_t receivedTab = 0;

void setStatusBarLoggedIn(bool loggedIn) {
    if (auto* delegate = KDVAppDelegate::sharedDelegate()) delegate->changeStatusBarStyleAppIsLoggedIn(loggedIn);
}

}  // namespace

// ---- The login flow's operations.

void RVNConsignmentViewController::handleLoginRedirect(const std::map<std::string, std::string>& parameters) {
    if (auto flow = loginFlow()) flow->handleLoginRedirect(parameters);
}

void RVNConsignmentViewController::webViewRequestOauthToken(const std::map<std::string, std::string>& parameters) {
    if (auto flow = loginFlow()) flow->webViewRequestOauthToken(parameters);
}

void RVNConsignmentViewController::userDidLogin() {
    if (auto flow = loginFlow()) flow->userDidLogin();
}

void RVNConsignmentViewController::logoutWebView() {
    if (auto flow = loginFlow()) flow->logoutWebView();
}

void RVNConsignmentViewController::authenticateCookieTokens() {
    if (auto flow = loginFlow()) flow->authenticateCookieTokens();
}

int RVNConsignmentViewController::invalidTokenRetryCount() const {
    const auto flow = loginFlow();
    return flow ? flow->invalidTokenRetryCount() : 0;
}

std::shared_ptr<AuthenticateCookieTokensController> RVNConsignmentViewController::authenticateCookieTokensController()
    const {
    const auto flow = loginFlow();
    return flow ? flow->authenticateCookieTokensController() : nullptr;
}

// ---- What the login flow asks of the screen.

void RVNConsignmentViewController::showLoggedInState() {
    setStatusBarLoggedIn(true);
    initializeShortCutItemList();
    setNavigationBarHidden(false);
    showTabBar(true);
}

void RVNConsignmentViewController::showLoginFailure() {
    setNavigationBarHidden(false);
    presentNoConnectionAlert();
}

// The tab's first screen is its root again, whatever a page's "route" left on the stack.
void RVNConsignmentViewController::resetScreensForLogout() {
    const auto tabScreen = tabs();
    if (!tabScreen) return;
    tabScreen->setSelectedIndex(receivedTab);
    const auto own = tabStack();
    if (own && (own->viewControllers().empty() || own->viewControllers().front().get() != this)) {
        own->setViewControllers({self()}, false);
    }
    for (const auto& tab : tabScreen->viewControllers()) {
        if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(tab)) {
            navigation->popToRootViewControllerAnimated(false);
        }
    }
}

void RVNConsignmentViewController::showLoggedOutState() {
    setStatusBarLoggedIn(false);
    setNavigationBarHidden(true);
    hideTabBar(true);
}

void RVNConsignmentViewController::showLoggedOutPage() {
    startLockedLoader();
    rvn_removeHideScreenshot(*view());
    rvn_removeShowScreenshot(*view());
    rvn_performSegueWithID(*this, showWelcomeSegue);
}

// A screen pushed for a deeper page holds the shared web view while it is on top.
bool RVNConsignmentViewController::showsOwnPageWithRefreshButton() const {
    const auto stack = tabStack();
    if (stack && stack->topViewController().get() != this) return false;
    auto* button = dynamic_cast<RVNCustomActionBarButtonItem*>(
        const_cast<RVNConsignmentViewController*>(this)->navigationItem().rightBarButtonItem().get());
    return button && button->callbackEvent() == refreshArgument;
}

void RVNConsignmentViewController::presentNoConnectionAlert() {
    frontScreen()->presentViewController(noConnectionAlertController(), true);
}
