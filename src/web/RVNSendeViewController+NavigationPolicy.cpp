// The send tab's navigation policy, and what a finished or failed page load does.
#include "web/RVNSendeViewController.h"

#include "app/KDVAppDelegate.h"
#include "platform/Application.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/NavigationController.h"
#include "services/DebugLog.h"
#include "ui/RVNGlobalActivityIndicator.h"
#include "web/InterceptURLPatterns.h"
#include "web/RVNCustomActionBarButtonItem.h"
#include "web/RVNNavigationRules.h"
#include "web/RVNOpenExternallyAlert.h"
#include "web/RVNTabWebView.h"
#include "web/RVNWebOfflineHandling.h"
#include "web/ViewControllerWebViewNavigation.h"

namespace {

constexpr const char* logPrefix = "SENDE";

bool containsExactly(const std::vector<std::string>& list, const std::string& url) {
    return std::find(list.begin(), list.end(), url) != list.end();
}

}  // namespace

// The bridge first, then the intercept list read as patterns, then the same list compared
// exactly (an address with a query does not match itself as a pattern: its "?" is a
// quantifier), then links for the system browser, then what the bridge allowed.
RVNNavigationPolicy RVNSendeViewController::makeNavigationPolicy() {
    auto weak = weakSelf();
    auto intercepted = [weak](const char* name, bool pattern, const char* segue) {
        return RVNNavigationRules::interceptedAddress(
            name,
            [weak, pattern](const std::string& url) {
                auto screen = weak.lock();
                if (!screen) return false;
                return pattern ? containsInterceptURL(screen->interceptURLs(), url)
                               : containsExactly(screen->interceptURLs(), url);
            },
            [weak, pattern, segue](const std::string& url) {
                auto screen = weak.lock();
                if (!screen) return;
                (pattern ? screen->interceptedURL_ : screen->currentTappedInterceptPushURL_) = url;
                screen->openAfterSessionCheck(segue);
            });
    };
    return RVNNavigationPolicy({
        RVNNavigationRules::bridgeAddress(logPrefix),
        intercepted("intercepted address pattern", true, interceptURLSegue),
        intercepted("intercepted address", false, interceptURLPushSegue),
        RVNNavigationRules::externalLink([weak](const std::string& url) {
            if (auto screen = weak.lock()) screen->offerToOpenExternally(url);
        }),
        RVNNavigationRules::pageAddress(logPrefix),
    });
}

void RVNSendeViewController::decidePolicyForNavigationAction(
    platform::WebView& webView, const platform::NavigationAction& action,
    std::function<void(platform::NavigationActionPolicy)> decisionHandler) {
    decisionHandler(navigationPolicy_.decide({webView, action}));
}

// Intercepted pages need the web session: the check starts one when there is none (its
// failure shows in this screen), and the segue follows.
void RVNSendeViewController::openAfterSessionCheck(const char* segue) {
    auto weak = weakSelf();
    authenticateCookieTokensController_ = AuthenticateCookieTokensController::init(KDVAppDelegate::sharedProcessPool());
    authenticateCookieTokensController_->validateIfNoValidSession(
        [weak, segue] {
            auto screen = weak.lock();
            if (!screen) return;
            rvn_performSegueWithID(*screen, segue);
            screen->authenticateCookieTokensController_.reset();
        },
        self());
}

void RVNSendeViewController::offerToOpenExternally(const std::string& url) {
    currentTappedInterceptPushURL_ = url;
    RVNOpenExternallyAlert::show(weakSelf());
}

void RVNSendeViewController::alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) {
    if (!RVNOpenExternallyAlert::opens(alertView, buttonIndex) || !currentTappedInterceptPushURL_) return;
    platform::Application::sharedApplication().openURL(*currentTappedInterceptPushURL_);
}

// ---- Page loads.

void RVNSendeViewController::didFinishNavigation(platform::WebView& webView) {
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    RVNTabWebView::applyLoadedPageViewport(webView);
}

void RVNSendeViewController::didFailNavigation(platform::WebView&, const platform::Error& error) {
    RVN_DLOG("SENDE didFailNavigation %@ with code: %li", error.failingURL, error.code);
    handleLoadFailure(error);
}

// The engine reports a page it could not fetch at all as a failed provisional load.
void RVNSendeViewController::didFailProvisionalNavigation(platform::WebView&, const platform::Error& error) {
    RVN_DLOG("SENDE didFailProvisionalNavigation %@ with code: %li", error.failingURL, error.code);
    handleLoadFailure(error);
}

// Offline: the no-connection alert, and a refresh button that loads the send page again.
void RVNSendeViewController::handleLoadFailure(const platform::Error& error) {
    if (!RVNWebOfflineHandling::isOfflineError(error)) return;
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    if (auto navigation = navigationController()) {
        if (auto top = navigation->navigationBar().topItem()) top->setTitle(offlineTitle);
    }
    RVNWebOfflineHandling::showAlert(weakSelf());
    auto button = RVNCustomActionBarButtonItem::initWithIconImage(refreshImageName, platform::BarButtonItem::Style::plain,
                                                                  self(), "", "", nullptr);
    button->setImageInsets({0, -10, 0, 6});
    button->setAction([weak = weakSelf()](platform::BarButtonItem& sender) {
        if (auto screen = weak.lock()) screen->reload(sender);
    });
    navigationItem().setRightBarButtonItem(button, true);
}
