// The profile's navigation policy, its alerts, and what a started, finished or failed page
// load does.
#include "web/RVNProfileViewController.h"

#include <algorithm>

#include "app/AnalyticsEvents.h"
#include "app/AnalyticsKeys.h"
#include "app/AppEvents.h"
#include "app/LocalizedText.h"
#include "platform/Application.h"
#include "platform/screen/AlertView.h"
#include "services/DebugLog.h"
#include "ui/RVNGlobalActivityIndicator.h"
#include "web/RVNNavigationRules.h"
#include "web/RVNTabWebView.h"
#include "web/RVNWebOfflineHandling.h"
#include "web/ViewControllerWebViewNavigation.h"

namespace {

// Passed to both the bridge rule and the page rule, so cancelled and allowed addresses share one
// tag in the debug log.
constexpr const char* logPrefix = "PROFILE";
constexpr const char* openExternallyTitleKey = "ALERT_OPEN_URL_IN_SAFARI";
constexpr const char* openExternallyCancelKey = "ALERT_OPEN_URL_IN_SAFARI_BUTTON_1_TEXT";
constexpr const char* openExternallyOpenKey = "ALERT_OPEN_URL_IN_SAFARI_BUTTON_2_TEXT";

}  // namespace

// The bridge's own addresses, then intercepted addresses, links for the system browser, and
// what the bridge allowed.
RVNNavigationPolicy RVNProfileViewController::makeNavigationPolicy() {
    // The closures hold the screen weakly because the screen keeps the policy: a strong pointer
    // here would form a cycle and the screen would never be freed.
    auto weak = weakSelf();
    return RVNNavigationPolicy({
        RVNNavigationRules::bridgeAddress(logPrefix),
        RVNNavigationRules::interceptedAddress(
            "intercepted address",
            [weak](const std::string& url) {
                // Once the screen is gone nothing counts as intercepted, and the address goes on
                // to the rules below.
                auto screen = weak.lock();
                return screen && screen->isInterceptURL(url);
            },
            [weak](const std::string& url) {
                if (auto screen = weak.lock()) screen->openInterceptURL(url);
            }),
        RVNNavigationRules::externalLink([weak](const std::string& url) {
            // The rule cancels the navigation whether or not the screen still exists; without it,
            // no alert appears.
            if (auto screen = weak.lock()) screen->offerToOpenExternally(url);
        }),
        RVNNavigationRules::pageAddress(logPrefix),
    });
}

// The web view waits for the handler, which has to be called exactly once for each navigation. The
// policy returns one answer on every path, its fallback included, so the single call below is
// enough.
void RVNProfileViewController::decidePolicyForNavigationAction(
    platform::WebView& webView, const platform::NavigationAction& action,
    std::function<void(platform::NavigationActionPolicy)> decisionHandler) {
    // By the time the handler runs, the rule has already acted: the segue has been requested or
    // the alert shown.
    decisionHandler(navigationPolicy_.decide({webView, action}));
}

// Compares whole strings, so an address that differs only in a trailing slash or an added query
// parameter is not intercepted. An empty list intercepts nothing.
bool RVNProfileViewController::isInterceptURL(const std::string& url) const {
    const auto& intercepted = interceptURLs();
    return std::find(intercepted.begin(), intercepted.end(), url) != intercepted.end();
}

void RVNProfileViewController::openInterceptURL(const std::string& url) {
    // Must be set before the segue is performed, because prepareInterceptURLSegue reads it to give
    // the destination its address.
    currentTappedInterceptPushURL_ = url;
    rvn_performSegueWithID(*this, interceptURLSegue);
}

// The answer comes later, through alertViewClickedButtonAtIndex, so the address has to be kept in
// the screen until then. It shares its field with the intercepted address: whichever was tapped
// last is the one stored.
void RVNProfileViewController::offerToOpenExternally(const std::string& url) {
    auto alert = std::make_shared<platform::AlertView>(
        localizedString(openExternallyTitleKey), "", weakSelf(), localizedString(openExternallyCancelKey),
        std::vector<std::string>{localizedString(openExternallyOpenKey)});
    // This screen is the delegate of more than one alert, and the tag is how the click handler
    // tells them apart.
    alert->setTag(openExternallyAlertTag);
    currentTappedInterceptPushURL_ = url;
    alert->show();
}

// The log-out alert's first button (in the cancel position) logs out; the external-link
// alert's second button opens the address outside the application.
void RVNProfileViewController::alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) {
    // The tag is checked before the index because the same index means different things: the
    // cancel position confirms the log-out here, but declines in the external-link alert.
    if (alertView.tag() == logoutAlertTag) {
        if (buttonIndex != alertView.cancelButtonIndex()) return;
        rvn_trackMenuEventWithActionKey(AnalyticsKeys::logout, "");
        // The screen only announces the log-out and passes itself as the sender; the work is left
        // to whoever observes the notification.
        AppEvents::post(AppEvents::logoutNotification, this);
        return;
    }
    // Clicks from an alert with another tag, such as the offline one if it reports here, are
    // ignored.
    if (alertView.tag() != openExternallyAlertTag) return;
    // The field is optional, so it is tested before it is dereferenced; with no address stored the
    // click does nothing.
    if (buttonIndex != alertView.firstOtherButtonIndex() || !currentTappedInterceptPushURL_) return;
    platform::Application::sharedApplication().openURL(*currentTappedInterceptPushURL_);
}

// ---- Page loads.

void RVNProfileViewController::didStartProvisionalNavigation(platform::WebView&) {
    RVN_DLOG("RVNProfileViewController didStartProvisionalNavigation");
    layoutLogoutButton();
}

void RVNProfileViewController::didFinishNavigation(platform::WebView& webView) {
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    layoutLogoutButton();
    RVNTabWebView::applyLoadedPageViewport(webView);
}

// Covers a load that broke off after the page had begun to arrive. The logged address comes from
// the error, not from the web view.
void RVNProfileViewController::didFailNavigation(platform::WebView&, const platform::Error& error) {
    RVN_DLOG("RVNProfileViewController didFailNavigation: %@ with code: %li", error.failingURL, error.code);
    handleLoadFailure(error);
}

// A page that could not be fetched at all fails before anything was shown: the same handling.
void RVNProfileViewController::didFailProvisionalNavigation(platform::WebView&, const platform::Error& error) {
    RVN_DLOG("RVNProfileViewController didFailProvisionalNavigation: %@ with code: %li", error.failingURL, error.code);
    handleLoadFailure(error);
}

// Shared by both failure callbacks. The indicator stops before the kind of error is looked at, so
// that it cannot keep spinning after a failure that is not an offline one.
void RVNProfileViewController::handleLoadFailure(const platform::Error& error) {
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    // Other errors end here silently: title and buttons stay as they are and no alert is shown.
    if (!RVNWebOfflineHandling::isOfflineError(error)) return;
    navigationItem().setTitle(localizedString(headerKey));
    // The alert gets the screen as a weak pointer, so an open alert does not keep the screen
    // alive.
    RVNWebOfflineHandling::showAlert(weakSelf());
    layoutRefreshProfileButton(false);
}
