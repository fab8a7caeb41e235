// Which page navigations proceed, and what a finished or failed page load does.
#include "web/RVNConsignmentViewController.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/AppEvents.h"
#include "app/LocalizedText.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthClient.h"
#include "platform/Application.h"
#include "platform/AsciiCase.h"
#include "platform/UserDefaults.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/NavigationController.h"
#include "services/DebugLog.h"
#include "ui/RVNGlobalActivityIndicator.h"
#include "web/JockeyWK.h"
#include "web/ViewControllerWebViewNavigation.h"
#include "web/URLRequestParameters.h"

namespace {

constexpr const char* blankAddress = "about:blank";
constexpr const char* localHost = "localhost";
constexpr const char* loggedOutAddress = "http://localhost/loggedout";
constexpr const char* targetParameter = "target";
constexpr const char* externalTarget = "external";
constexpr const char* allowPolicyName = "WKNavigationActionPolicyAllow";
constexpr const char* cancelPolicyName = "WKNavigationActionPolicyCancel";
constexpr std::array<long, 3> offlineCodes = {platform::URLErrorCode::notConnectedToInternet,
                                              platform::URLErrorCode::timedOut,
                                              platform::URLErrorCode::networkConnectionLost};

bool isLocalHost(const std::string& host) {
    return platform::equalsIgnoringAsciiCase(host, localHost);
}

bool opensExternally(const platform::NavigationAction& action) {
    if (action.navigationType != platform::NavigationType::linkActivated) return false;
    const auto parameters = rvn_parametersDictionary(action.request);
    if (!parameters) return false;
    const auto target = parameters->find(targetParameter);
    return target != parameters->end() && target->second == externalTarget;
}

bool isOfflineError(const platform::Error& error) {
    return std::find(offlineCodes.begin(), offlineCodes.end(), error.code) != offlineCodes.end();
}

}  // namespace

void RVNConsignmentViewController::decidePolicyForNavigationAction(
    platform::WebView& webView, const platform::NavigationAction& action,
    std::function<void(platform::NavigationActionPolicy)> decisionHandler) {
    using Policy = platform::NavigationActionPolicy;
    const std::string& url = action.request.url;
    if (url.empty() || url.find(blankAddress) != std::string::npos) {
        decisionHandler(Policy::allow);
        return;
    }
    if (const auto decided = decideLocalhost(action.request)) {
        decisionHandler(*decided);
        return;
    }
    const bool bridgeAllows = JockeyWK::webView(webView, action);
    if (isInterceptURL(url)) {
        currentTappedInterceptURL_ = url;
        if (shouldPerformSegueWithIdentifier(interceptURLSegue, std::any(self()))) {
            rvn_performSegueWithID(*this, interceptURLSegue);
        }
        decisionHandler(Policy::cancel);
        return;
    }
    if (opensExternally(action)) {
        offerToOpenExternally(url);
        decisionHandler(Policy::cancel);
        return;
    }
    RVN_DLOG("CONS Load Url %@", url);
    RVN_DLOG("CONS %@", bridgeAllows ? allowPolicyName : cancelPolicyName);
    decisionHandler(bridgeAllows ? Policy::allow : Policy::cancel);
}

// The login's redirects to "http://localhost" are taken over, never loaded.
std::optional<platform::NavigationActionPolicy> RVNConsignmentViewController::decideLocalhost(
    const platform::URLRequest& request) {
    const auto url = request.parsedURL();
    if (!url || !isLocalHost(url->host())) return std::nullopt;
    if (request.url == loggedOutAddress) {
        RVNOAuthClient::renewStateParameter();
        loadLoginPage();
    } else {
        handleLoginRedirect(rvn_parametersDictionary(request).value_or(std::map<std::string, std::string>{}));
    }
    return platform::NavigationActionPolicy::cancel;
}

bool RVNConsignmentViewController::isInterceptURL(const std::string& url) const {
    const auto& intercepted = interceptURLs();
    return std::find(intercepted.begin(), intercepted.end(), url) != intercepted.end();
}

void RVNConsignmentViewController::offerToOpenExternally(const std::string& url) {
    auto alert = std::make_shared<platform::AlertView>(
        localizedString(openExternallyTitleKey), "", weakSelf(), localizedString(openExternallyCancelKey),
        std::vector<std::string>{localizedString(openExternallyOpenKey)});
    currentTappedInterceptPushURL_ = url;
    alert->show();
}

void RVNConsignmentViewController::alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) {
    if (alertView.tag() == offlineAlertTag) return;
    if (buttonIndex != alertView.firstOtherButtonIndex() || !currentTappedInterceptPushURL_) return;
    platform::Application::sharedApplication().openURL(*currentTappedInterceptPushURL_);
}

void RVNConsignmentViewController::alertViewWillDismissWithButtonIndex(platform::AlertView& alertView, int) {
    if (alertView.tag() == offlineAlertTag) startLockedLoader();
}

// ---- Page loads.

void RVNConsignmentViewController::didFinishNavigation(platform::WebView& webView) {
    if (!SettingsStore::defaults().boolValue(SettingsKeys::isOauthTokenSet).value_or(false)) {
        RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    }
    webView.evaluateJavaScript(viewportScript);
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
    if (!isOfflineError(error)) return;
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    AppEvents::post(AppEvents::offlineNotification, this);
    if (!isFrontConsignmentScreen() || SettingsStore::oAuthToken()) return;
    auto alert = std::make_shared<platform::AlertView>(localizedString(offlineAlertTitleKey), "", weakSelf(),
                                                       localizedString(offlineAlertCancelKey));
    alert->setTag(offlineAlertTag);
    alert->show();
}

// The top screen of this screen's stack is a received-parcels screen itself.
bool RVNConsignmentViewController::isFrontConsignmentScreen() const {
    const auto navigation = navigationController();
    const auto top = navigation ? navigation->topViewController() : nullptr;
    const platform::ViewController* front = top ? top.get() : this;
    return typeid(*front) == typeid(RVNConsignmentViewController);
}
