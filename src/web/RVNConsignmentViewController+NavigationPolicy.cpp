// The received-parcels screen's navigation policy, and what a finished or failed page load does.
#include "web/RVNConsignmentViewController.h"

#include <algorithm>

#include "app/AppEvents.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthClient.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/Application.h"
#include "platform/UserDefaults.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/NavigationController.h"
#include "services/DebugLog.h"
#include "ui/RVNGlobalActivityIndicator.h"
#include "web/RVNNavigationRules.h"
#include "web/RVNOpenExternallyAlert.h"
#include "web/RVNTabWebView.h"
#include "web/RVNWebOfflineHandling.h"
#include "web/URLRequestParameters.h"
#include "web/ViewControllerWebViewNavigation.h"

namespace {

// Compared with the whole request address, so the same address with a query added is not a
// log-out.
constexpr const char* loggedOutAddress = "http://localhost/loggedout";
constexpr const char* logPrefix = "CONS";

}  // namespace

// The order of the rules is the screen's: blank pages, the login's local addresses, the
// bridge, intercepted addresses, links for the system browser, then what the bridge allowed.
RVNNavigationPolicy RVNConsignmentViewController::makeNavigationPolicy() {
    // The policy is a member of this screen, so its rules hold the screen weakly to avoid a cycle
    // of ownership.
    auto weak = weakSelf();
    return RVNNavigationPolicy({
        RVNNavigationRules::blankPage(),
        RVNNavigationRules::loginRedirect([weak](const platform::URLRequest& request) {
            if (auto screen = weak.lock()) screen->handleLocalhostAddress(request);
        }),
        RVNNavigationRules::bridgeAddress(logPrefix),
        RVNNavigationRules::interceptedAddress(
            "intercepted address",
            [weak](const std::string& url) {
                auto screen = weak.lock();
                // A screen that is gone intercepts nothing, and the rule answers false.
                return screen && screen->isInterceptURL(url);
            },
            [weak](const std::string& url) {
                if (auto screen = weak.lock()) screen->openInterceptURL(url);
            }),
        RVNNavigationRules::externalLink([weak](const std::string& url) {
            if (auto screen = weak.lock()) screen->offerToOpenExternally(url);
        }),
        RVNNavigationRules::pageAddress(logPrefix),
    });
}

void RVNConsignmentViewController::decidePolicyForNavigationAction(
    platform::WebView& webView, const platform::NavigationAction& action,
    std::function<void(platform::NavigationActionPolicy)> decisionHandler) {
    // The answer is given before this method returns, and the handler is called exactly once, as
    // the web engine requires.
    decisionHandler(navigationPolicy_.decide({webView, action}));
}

// The login's redirects to "http://localhost" are taken over, never loaded.
void RVNConsignmentViewController::handleLocalhostAddress(const platform::URLRequest& request) {
    if (request.url == loggedOutAddress) {
        // The state is renewed before the login page is requested, so the next login does not
        // start with the value used by the session that ended.
        RVNOAuthClient::renewStateParameter();
        loadLoginPage();
    } else {
        // A redirect without readable parameters still reaches the login flow, as an empty map, so
        // that the flow decides what it means.
        handleLoginRedirect(rvn_parametersDictionary(request).value_or(std::map<std::string, std::string>{}));
    }
}

bool RVNConsignmentViewController::isInterceptURL(const std::string& url) const {
    const auto& intercepted = interceptURLs();
    // The comparison is on the exact text: an address that differs from a listed one by a trailing
    // slash or a query is not intercepted. The list is emptied in viewDidLoad, so nothing matches
    // until it is set again.
    return std::find(intercepted.begin(), intercepted.end(), url) != intercepted.end();
}

void RVNConsignmentViewController::openInterceptURL(const std::string& url) {
    // The address is stored before the session check, because the segue may run much later, from
    // the check's callback, and prepareInterceptURLSegue reads it from this member.
    currentTappedInterceptURL_ = url;
    // A false answer can mean that a session is being started first; the segue then follows from
    // there, so nothing more is done here.
    if (shouldPerformSegueWithIdentifier(interceptURLSegue, std::any(self()))) {
        rvn_performSegueWithID(*this, interceptURLSegue);
    }
}

void RVNConsignmentViewController::offerToOpenExternally(const std::string& url) {
    // Kept until the alert is answered. A second link tapped before that replaces the first, and
    // the answer then opens the second.
    currentTappedInterceptPushURL_ = url;
    RVNOpenExternallyAlert::show(weakSelf());
}

void RVNConsignmentViewController::alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) {
    // The offline alert and the open-externally alert report to the same method, and the tag tells
    // them apart. Without this line an answer to the offline alert could be taken for consent to
    // open a link.
    if (alertView.tag() == offlineAlertTag) return;
    if (!RVNOpenExternallyAlert::opens(alertView, buttonIndex) || !currentTappedInterceptPushURL_) return;
    platform::Application::sharedApplication().openURL(*currentTappedInterceptPushURL_);
}

void RVNConsignmentViewController::alertViewWillDismissWithButtonIndex(platform::AlertView& alertView, int) {
    // The loader that the failed load stopped starts again as the offline alert closes, whichever
    // button closed it.
    if (alertView.tag() == offlineAlertTag) startLockedLoader();
}

// ---- Page loads.

void RVNConsignmentViewController::didFinishNavigation(platform::WebView& webView) {
    // While the token flag is set the loader is left running here; a flag that was never stored
    // counts as not set. The viewport is applied in both cases.
    if (!SettingsStore::defaults().boolValue(SettingsKeys::isOauthTokenSet).value_or(false)) {
        RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    }
    RVNTabWebView::applyLoadedPageViewport(webView);
}

void RVNConsignmentViewController::didFailNavigation(platform::WebView&, const platform::Error& error) {
    RVN_DLOG("webviewDidFailLoadWithError for request: %@ with code: %li", error.failingURL, error.code);
    handleLoadFailure(error);
}

// The engine reports a page that could not be fetched at all (no network, a time-out, a lost
// connection) before anything was shown, so the offline handling applies here as well.
void RVNConsignmentViewController::didFailProvisionalNavigation(platform::WebView&, const platform::Error& error) {
    RVN_DLOG("didFailProvisionalNavigation for request: %@ with code: %li", error.failingURL, error.code);
    handleLoadFailure(error);
}

void RVNConsignmentViewController::handleLoadFailure(const platform::Error& error) {
    // Other errors, such as a load that was cancelled, end here without stopping the loader or
    // telling anyone.
    if (!RVNWebOfflineHandling::isOfflineError(error)) return;
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    // Posted before the alert conditions are checked, so listeners hear of the failure even when
    // this screen shows no alert.
    AppEvents::post(AppEvents::offlineNotification, this);
    // The alert is for a user without a stored token who has a received-parcels screen in front;
    // otherwise the notification is the whole reaction.
    if (!isFrontConsignmentScreen() || RVNOAuthTokenStore::oAuthToken()) return;
    RVNWebOfflineHandling::showAlert(weakSelf(), offlineAlertTag);
}

// The top screen of this screen's stack is a received-parcels screen itself.
bool RVNConsignmentViewController::isFrontConsignmentScreen() const {
    const auto navigation = navigationController();
    const auto top = navigation ? navigation->topViewController() : nullptr;
    // Outside a navigation stack this screen stands in for the top one.
    const platform::ViewController* front = top ? top.get() : this;
    // typeid compares the exact type, so a class derived from this one does not count as a
    // received-parcels screen; a dynamic_cast would accept it.
    return typeid(*front) == typeid(RVNConsignmentViewController);
}
