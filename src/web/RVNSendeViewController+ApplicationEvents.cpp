// The application events the send tab follows, and its segues.
#include "web/RVNSendeViewController.h"

#include "app/AppEvents.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/TabBarController.h"
#include "web/ViewControllerWebViewNavigation.h"
#include "web/WebScreenSegues.h"

namespace {

// viewWillAppear looks for this same text in the web view's address to know that the page was
// blanked. If the two differed, the tab would stay empty after a log-out.
constexpr const char* blankAddress = "about:blank";

std::string payloadText(const platform::Notification& notification, const char* key) {
    return RVNWebBridgeEvents::memberText(notification.userInfo, key);
}

}  // namespace

// Every instance: after a receipt the page leaves for the finder's map.
void RVNSendeViewController::subscribeToMapAfterReceipt() {
    // Pushed screens subscribe as well, so several living instances may answer one notification.
    // Each selects the same tab index.
    listen(AppEvents::showMapAfterSubmittingReceiptNotification, &RVNSendeViewController::showMapAfterSubmittingReceiptNotification);
}

// Only setUpTab calls this. Pushed screens share the tab's web view, so if they subscribed too,
// the page would get each event once per screen.
void RVNSendeViewController::subscribeToApplicationEvents() {
    using Screen = RVNSendeViewController;
    listen(AppEvents::logoutNotification, &Screen::logoutNotification);
    listen(AppEvents::openSentPackageFromRemoteNotification, &Screen::openSentPackageNotification);
    listen(AppEvents::barcodeScanInSendeNotification, &Screen::barcodeScanInSendeNotification);
    listen(AppEvents::updateSendePageNotification, &Screen::updateSendePageNotification);
    listen(AppEvents::sendPackageFromQuickActionNotification, &Screen::sendPackageNotification);
}

// The subscription holds the screen weakly and so does not keep it alive; a notification that
// comes after the screen has gone does nothing. weakSelf needs a screen already owned by a shared
// pointer, so this cannot run from the constructor.
void RVNSendeViewController::listen(const char* name,
                                    void (RVNSendeViewController::*handler)(const platform::Notification&)) {
    auto weak = weakSelf();
    subscriptions_.add(AppEvents::subscribe(name, [weak, handler](const platform::Notification& notification) {
        if (auto screen = weak.lock()) ((*screen).*handler)(notification);
    }));
}

// The page's own "loggedOut" event ends here too, because its bridge handler posts this
// notification. The send page comes back through viewWillAppear, which reloads a blank page.
void RVNSendeViewController::logoutNotification(const platform::Notification&) {
    if (webView()) webView()->load(platform::URLRequest::withURL(blankAddress));
}

// A sent parcel from a push message, unless the user is deep in another tab.
void RVNSendeViewController::openSentPackageNotification(const platform::Notification& notification) {
    const auto tabScreen = tabs();
    // With tab 0 selected and two screens on its stack the message is dropped. With one screen
    // there, tab 1 is selected and the page is told to open the parcel.
    if (tabScreen && tabScreen->selectedIndex() != sendTab) {
        const auto other =
            std::dynamic_pointer_cast<platform::NavigationController>(tabScreen->selectedViewController());
        if (other && other->viewControllers().size() > 1) return;
    }
    selectTab(sendTab);
    send(openPackageEvent, {{packageIdKey, payloadText(notification, AppEvents::packageIDKey)}});
}

void RVNSendeViewController::barcodeScanInSendeNotification(const platform::Notification& notification) {
    // A scan made while another tab is selected is not for this page. Without a tab bar controller
    // isTabSelected is false, so the scan is dropped as well.
    if (!isTabSelected(sendTab)) return;
    send(searchEvent, {{queryKey, payloadText(notification, AppEvents::packageIDKey)}});
}

// swipeBackFinished posts this notification from whichever instance was swiped away, and the tab's
// first instance passes it on to the page.
void RVNSendeViewController::updateSendePageNotification(const platform::Notification&) {
    send(updatePageEvent, {{pageKey, sentPage}});
}

void RVNSendeViewController::sendPackageNotification(const platform::Notification&) {
    // Set before the segue, because prepareForSegue reads the flag to choose the address.
    isSendPackageQuickActionNotification_ = true;
    rvn_performSegueWithID(*this, interceptURLSegue);
}

void RVNSendeViewController::showMapAfterSubmittingReceiptNotification(const platform::Notification&) {
    selectTab(finderTab);
}

bool RVNSendeViewController::isTabSelected(std::size_t index) const {
    const auto tabScreen = tabs();
    return tabScreen && tabScreen->selectedIndex() == index;
}

void RVNSendeViewController::selectTab(std::size_t index) {
    if (auto tabScreen = tabs()) tabScreen->setSelectedIndex(index);
}

// ---- Segues.

void RVNSendeViewController::prepareForSegue(platform::StoryboardSegue& segue, const std::any& sender) {
    const std::string& identifier = segue.identifier();
    if (identifier == webviewPushSegue || identifier == doubleWebViewSegue) {
        // Before the hand-over loads the pushed screen's view.
        if (auto pushed = std::dynamic_pointer_cast<RVNSendeViewController>(segue.destinationViewController())) {
            // The pushed screen's viewDidLoad reads this flag. If it were still false there,
            // setUpTab would run again, load the send page over the current one and subscribe a
            // second time.
            pushed->isChildViewController_ = true;
        }
    }
    // The base class hands the web view over for the two push segues; the segues below only pass
    // on data.
    RVNSharedWebViewController::prepareForSegue(segue, sender);
    if (identifier == interceptURLSegue) {
        // The quick action's page opens once: later intercepted pages open their own address.
        if (isSendPackageQuickActionNotification_) interceptedURL_ = forcedAuthenticationAddress();
        isSendPackageQuickActionNotification_ = false;
        if (interceptedURL_) WebScreenSegues::prepareInterceptURL(segue, *interceptedURL_);
    } else if (identifier == interceptURLPushSegue) {
        // The open-externally alert keeps its address in the same field. After the reset below, a
        // late click on that alert finds no address and opens nothing.
        if (currentTappedInterceptPushURL_) WebScreenSegues::prepareInterceptURL(segue, *currentTappedInterceptPushURL_);
        currentTappedInterceptPushURL_.reset();
    } else if (identifier == shareSegue) {
        // The "share" and "map" bridge handlers store these values just before they perform their
        // segue.
        WebScreenSegues::prepareShare(segue, consignmentIDToBeShared_);
    } else if (identifier == mapSegue) {
        WebScreenSegues::prepareMap(segue, consignmentOpenOnMapID_, countryCodeForConsignmentOpenOnSendeMapID_);
    }
}
