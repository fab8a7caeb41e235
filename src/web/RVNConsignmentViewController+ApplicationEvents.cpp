// The application events the first received-parcels screen follows.
#include "web/RVNConsignmentViewController.h"

#include "app/AppEvents.h"
#include "app/BuildSettings.h"
#include "platform/StringFormat.h"
#include "platform/net/Url.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/TabBarController.h"
#include "services/DebugLog.h"
#include "web/WebViewCommonRequests.h"

namespace {

constexpr std::size_t receivedTab = 0;
// Runs inside the page, so the page itself must define "$" and hold the link.
constexpr const char* registerLinkScript = "$('.js-register-link').click()";

std::string payloadText(const platform::Notification& notification, const char* key) {
    return RVNWebBridgeEvents::memberText(notification.userInfo, key);
}

// The feedback page of a push message's "url": an address on the tracking site itself, or none.
std::optional<std::string> feedbackAddress(const std::string& url) {
    const auto base = BuildSettings::string(BuildSettings::trakkoURL);
    if (!base) return std::nullopt;
    // The push text is put into the address before the check, because that text can change how the
    // whole address splits into host, port and user name.
    const std::string address =
        platform::stringWithFormat(RVNConsignmentViewController::feedbackAddressFormat, {*base, url});
    const auto parsed = platform::Url::parse(address);
    const auto site = platform::Url::parse(*base);
    // Scheme, host and port must equal those of the configured site and the user name must be
    // empty. An address that does not parse is refused in the same way.
    if (!parsed || !site || parsed->scheme() != site->scheme() || parsed->host() != site->host() ||
        parsed->effectivePort() != site->effectivePort() || !parsed->user().empty()) {
        return std::nullopt;
    }
    return address;
}

}  // namespace

// Runs at the end of the first start, when the login flow and the web tab exist. A login event
// handled earlier would find no flow and be lost without a sign.
void RVNConsignmentViewController::subscribeToApplicationEvents() {
    using Screen = RVNConsignmentViewController;
    listen(AppEvents::logoutNotification, &Screen::logoutNotification);
    listen(AppEvents::signinNotification, &Screen::signinNotification);
    listen(AppEvents::callbackEventForRefreshNotification, &Screen::callbackEventForRefreshNotification);
    listen(AppEvents::loginNotification, &Screen::loginNotification);
    listen(AppEvents::barcodeScanNotification, &Screen::barcodeScanNotification);
    listen(AppEvents::showBarcodeScannerFromQuickActionNotification, &Screen::showBarcodeScannerNotification);
    listen(AppEvents::searchPackageFromQuickActionNotification, &Screen::searchPackageNotification);
    listen(AppEvents::openPackageFromRemoteNotification, &Screen::openPackageNotification);
    listen(AppEvents::retryNotification, &Screen::retryNotification);
    listen(AppEvents::refreshJSONContentNotification, &Screen::refreshJSONContentNotification);
    listen(AppEvents::updatePageNotification, &Screen::updatePageNotification);
    listen(AppEvents::showFeedbackFromRemoteNotification, &Screen::showFeedbackNotification);
}

void RVNConsignmentViewController::listen(const char* name,
                                          void (RVNConsignmentViewController::*handler)(const platform::Notification&)) {
    auto weak = weakSelf();
    // The callback holds the screen weakly, so a subscription does not lengthen the screen's life,
    // and an event that arrives after its end is dropped.
    subscriptions_.add(AppEvents::subscribe(name, [weak, handler](const platform::Notification& notification) {
        if (auto screen = weak.lock()) ((*screen).*handler)(notification);
    }));
}

void RVNConsignmentViewController::logoutNotification(const platform::Notification&) { logoutWebView(); }

void RVNConsignmentViewController::signinNotification(const platform::Notification&) {
    // Closes what this screen presents, such as a modal page; with nothing presented the event has
    // no effect.
    if (presentedViewController()) dismissViewControllerAnimated(true);
}

void RVNConsignmentViewController::callbackEventForRefreshNotification(const platform::Notification&) {
    // A refresh callback takes the same path as a completed login, through the login flow.
    userDidLogin();
}

void RVNConsignmentViewController::loginNotification(const platform::Notification&) {
    if (webView()) webView()->evaluateJavaScript(registerLinkScript);
}

void RVNConsignmentViewController::barcodeScanNotification(const platform::Notification& notification) {
    // A scan made while another tab is selected is not searched here. Without a tab screen the
    // check is false too, so the scan is dropped then as well.
    if (!isTabSelected(receivedTab)) return;
    send(searchEvent, {{queryKey, payloadText(notification, AppEvents::packageIDKey)}});
}

void RVNConsignmentViewController::showBarcodeScannerNotification(const platform::Notification&) {
    showBarcodeScanner();
}

void RVNConsignmentViewController::searchPackageNotification(const platform::Notification&) {
    // The same event as a scan sends, but with an empty object: the page gets no query to search
    // for.
    send(searchEvent, nlohmann::json::object());
}

// A parcel from a push message, unless the user is deep in another tab.
void RVNConsignmentViewController::openPackageNotification(const platform::Notification& notification) {
    const auto tabScreen = tabs();
    // Deep means more than one screen on the other tab's stack. With two screens there the message
    // is dropped and the user stays; with only the root, size 1, the tab changes and the parcel
    // opens. A selected tab that is not a navigation controller counts as not deep.
    if (tabScreen && tabScreen->selectedIndex() != receivedTab) {
        const auto other =
            std::dynamic_pointer_cast<platform::NavigationController>(tabScreen->selectedViewController());
        if (other && other->viewControllers().size() > 1) return;
    }
    // The tab is selected before the event goes out, so the user is looking at the page that opens
    // the parcel.
    selectTab(receivedTab);
    send(openPackageEvent, {{packageIdKey, payloadText(notification, AppEvents::packageIDKey)}});
}

void RVNConsignmentViewController::retryNotification(const platform::Notification&) {
    // Unlike the plain login page load, a retry starts over with a new state value.
    if (auto flow = loginFlow()) flow->loadLoginPageWithNewState();
}

void RVNConsignmentViewController::refreshJSONContentNotification(const platform::Notification&) {
    send(refreshPackagesEvent, nlohmann::json::object());
}

void RVNConsignmentViewController::updatePageNotification(const platform::Notification&) {
    send(updatePageEvent, {{pageKey, receivePage}});
}

void RVNConsignmentViewController::showFeedbackNotification(const platform::Notification& notification) {
    // The address is checked before the tab changes, so a refused message leaves the user where
    // they were.
    const auto address = feedbackAddress(payloadText(notification, AppEvents::urlKey));
    if (!address) {
        RVN_DLOG("RVNConsignmentViewController: a feedback address outside the tracking site is not loaded");
        return;
    }
    if (!isTabSelected(receivedTab)) selectTab(receivedTab);
    // The page loads in the shared web view; without one, only the tab has changed.
    if (webView()) rvn_loadFeedBackURLRequest(*webView(), *address);
}

bool RVNConsignmentViewController::isTabSelected(std::size_t index) const {
    const auto tabScreen = tabs();
    // No tab screen counts as not selected, whatever the index.
    return tabScreen && tabScreen->selectedIndex() == index;
}

void RVNConsignmentViewController::selectTab(std::size_t index) {
    if (auto tabScreen = tabs()) tabScreen->setSelectedIndex(index);
}
