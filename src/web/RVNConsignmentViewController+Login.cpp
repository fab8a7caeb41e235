// Login (the identity service's redirect and the code exchange), log-out and the renewal of
// the page's session cookie.
#include "web/RVNConsignmentViewController+Login.h"

#include "app/AppConfig.h"
#include "app/AppEvents.h"
#include "app/BuildSettings.h"
#include "app/KDVAppDelegate.h"
#include "app/QuickActions.h"
#include "app/RVNGeofencingHandling.h"
#include "app/RVNPushHandling.h"
#include "app/SettingsStore.h"
#include "auth/NoConnectionAlert.h"
#include "auth/RVNOAuthClient.h"
#include "platform/Application.h"
#include "platform/Environment.h"
#include "platform/StringFormat.h"
#include "platform/UserDefaults.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/TabBarController.h"
#include "services/DebugLog.h"
#include "services/RVNSharedErrorLogger.h"
#include "services/RVNTrakkoAPIClient.h"
#include "web/NavigationItemRefreshButton.h"
#include "web/RVNConsignmentViewController.h"
#include "web/RVNCustomActionBarButtonItem.h"
#include "web/ViewControllerWebViewNavigation.h"
#include "web/WebViewCommonRequests.h"

using platform::Environment;

namespace {

constexpr std::size_t receivedTab = 0;

bool isFirstLogin() { return SettingsStore::defaults().boolValue(SettingsKeys::firstTimeLoggedIn).value_or(true); }

void setStatusBarLoggedIn(bool loggedIn) {
    if (auto* delegate = KDVAppDelegate::sharedDelegate()) delegate->changeStatusBarStyleAppIsLoggedIn(loggedIn);
}

platform::URLRequest logoutRequest() {
    auto request = platform::URLRequest::withURL(platform::stringWithFormat(
        ConsignmentLogin::logoutAddressFormat,
        {BuildSettings::required(BuildSettings::ravnorIDURL), RVNOAuthClient::clientID()}));
    request.timeoutInterval = ConsignmentLogin::logoutTimeout;
    return request;
}

}  // namespace

// ---- Quick actions.

void RVNConsignmentViewController::initializeShortCutItemList() {
    auto& application = platform::Application::sharedApplication();
    if (application.supportsShortcutItems()) {
        application.setShortcutItems(QuickActions::loggedInItems(AppConfig::currentConfig().isVeskoApp()));
    }
}

void RVNConsignmentViewController::initializeSignInShortCutItem() {
    auto& application = platform::Application::sharedApplication();
    if (application.supportsShortcutItems()) application.setShortcutItems(QuickActions::loggedOutItems());
}

// ---- Login.

void RVNConsignmentViewController::handleLoginRedirect(const std::map<std::string, std::string>& parameters) {
    auto& client = RVNOAuthClient::sharedClient();
    const auto state = parameters.find(ConsignmentLogin::stateParameter);
    if (state == parameters.end() || !client.stateParameter() || state->second != *client.stateParameter()) {
        RVN_DLOG("RVNConsignmentViewController: the login answer's state is not the one sent");
        logoutWebView();
        return;
    }
    client.setStateParameter(std::nullopt);
    webViewRequestOauthToken(parameters);
}

void RVNConsignmentViewController::webViewRequestOauthToken(const std::map<std::string, std::string>& parameters) {
    RVN_DLOG("RVNConsignmentViewController webViewRequestOauthToken:");
    const auto code = parameters.find(ConsignmentLogin::codeParameter);
    if (code == parameters.end() || code->second.empty()) {
        loginFailed();
        return;
    }
    auto weak = weakSelf();
    RVNOAuthClient::sharedClient().authenticateOAuthWithCode(
        code->second,
        [weak](const RVNOAuthToken& token) {
            if (auto screen = weak.lock()) screen->loginSucceeded(token);
        },
        [weak](const platform::HttpTaskPtr&, const std::optional<platform::Error>&) {
            if (auto screen = weak.lock()) screen->loginFailed();
        });
}

void RVNConsignmentViewController::loginSucceeded(const RVNOAuthToken& token) {
    showLoggedInBars();
    SettingsStore::setOauthToken(token);
    userDidLogin();
    if (isFirstLogin()) {
        if (auto* delegate = KDVAppDelegate::sharedDelegate()) RVNPushHandling::shared().registerForInitialPush(*delegate);
        SettingsStore::setBool(SettingsKeys::firstTimeLoggedIn, false);
    }
    RVNGeofencingHandling::shared().checkForUpdatedPackages();
    auto weak = weakSelf();
    Environment::current().mainQueue().post([weak] {
        auto screen = weak.lock();
        if (screen && screen->webView()) rvn_loadBaseURLRequest(*screen->webView());
    });
}

void RVNConsignmentViewController::showLoggedInBars() {
    setStatusBarLoggedIn(true);
    initializeShortCutItemList();
    setNavigationBarHidden(false);
    showTabBar(true);
}

void RVNConsignmentViewController::loginFailed() {
    setNavigationBarHidden(false);
    SettingsStore::setOauthToken(std::nullopt);
}

void RVNConsignmentViewController::userDidLogin() {
    SettingsStore::setIsUserLoggedIn(true);
    auto weak = weakSelf();
    Environment::current().mainQueue().postAfter(ConsignmentLogin::loginReloadDelay, [weak] {
        if (auto screen = weak.lock()) screen->reloadIfShowingRefreshButton();
    });
}

void RVNConsignmentViewController::reloadIfShowingRefreshButton() {
    auto* button = dynamic_cast<RVNCustomActionBarButtonItem*>(navigationItem().rightBarButtonItem().get());
    if (button && button->callbackEvent() == refreshArgument && webView()) webView()->reload();
}

// ---- Log-out.

void RVNConsignmentViewController::logoutWebView() {
    RVN_DLOG("RVNConsignmentViewController logoutWebView");
    resetTabsForLogout();
    send(logoutEvent, nlohmann::json::object());
    initializeSignInShortCutItem();
    const platform::URLRequest request = logoutRequest();
    removeTokensAndPushRegistration();
    RVNGeofencingHandling::shared().stopMonitoringAndDeleteAllStoredPackages();
    // The logged-in user record of the feedback client is reset here once that client exists.
    resetStateForLogout();
    auto weak = weakSelf();
    Environment::current().mainQueue().postAfter(ConsignmentLogin::logoutPageDelay, [weak, request] {
        if (auto screen = weak.lock()) screen->finishLogout(request);
    });
}

void RVNConsignmentViewController::resetTabsForLogout() {
    const auto tabs = tabBarController();
    if (!tabs) return;
    tabs->setSelectedIndex(receivedTab);
    for (const auto& tab : tabs->viewControllers()) {
        if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(tab)) {
            navigation->popToRootViewControllerAnimated(false);
        }
    }
}

// Unregistering push needs a valid token, so the token goes only after it was sent.
void RVNConsignmentViewController::removeTokensAndPushRegistration() {
    const auto deviceToken = SettingsStore::rvn_deviceToken();
    if (!deviceToken || !SettingsStore::oAuthToken()) {
        SettingsStore::setOauthToken(std::nullopt);
        return;
    }
    RVNOAuthClient::sharedClient().validateTokensWithSuccess(
        [deviceToken](const std::string& authorizationHeader) {
            RVNTrakkoAPIClient::sharedClient().startUnregisterPushWithAuthorizationHeader(authorizationHeader,
                                                                                         *deviceToken);
            SettingsStore::setOauthToken(std::nullopt);
        },
        [](const platform::HttpTaskPtr&, const std::optional<platform::Error>&) {
            SettingsStore::setOauthToken(std::nullopt);
        });
}

void RVNConsignmentViewController::resetStateForLogout() {
    setStatusBarLoggedIn(false);
    SettingsStore::setBool(SettingsKeys::firstTimeLoggedIn, true);
    setNavigationBarHidden(true);
    SettingsStore::setIsUserLoggedIn(false);
    hideTabBar(true);
}

void RVNConsignmentViewController::finishLogout(const platform::URLRequest& request) {
    startLockedLoader();
    rvn_removeHideScreenshot(*view());
    rvn_removeShowScreenshot(*view());
    rvn_performSegueWithID(*this, showWelcomeSegue);
    if (webView()) webView()->load(request);
}

// ---- Session renewal.

void RVNConsignmentViewController::authenticateCookieTokens() {
    if (SettingsStore::isUserLoggedIn()) renewSession(RenewalVariant::retry);
}

void RVNConsignmentViewController::renewSession(RenewalVariant variant) {
    RVN_DLOG("RVNConsignmentViewController renewSession");
    auto controller = AuthenticateCookieTokensController::init();
    authenticateCookieTokensController_ = controller;
    auto weak = weakSelf();
    controller->startAuthenticatingSession(
        [weak] {
            if (auto screen = weak.lock()) screen->sessionRenewed();
        },
        [weak, variant](const platform::Error& error, bool refreshTokenInvalid) {
            if (auto screen = weak.lock()) screen->sessionRenewalFailed(variant, error, refreshTokenInvalid);
        });
}

void RVNConsignmentViewController::sessionRenewed() {
    invalidTokenRetryCount_ = 0;
    refreshContentInWebView();
    RVNSharedErrorLogger::sharedLogger().logString({ConsignmentLogin::renewalStepName, ConsignmentLogin::renewedText});
    authenticateCookieTokensController_.reset();
}

// A retry keeps the entry point's variant: the page that asked still learns that it failed.
void RVNConsignmentViewController::sessionRenewalFailed(RenewalVariant variant, const platform::Error& error,
                                                        bool refreshTokenInvalid) {
    authenticateCookieTokensController_.reset();
    if (refreshTokenInvalid) {
        AppEvents::post(AppEvents::logoutNotification, this);
        return;
    }
    if (error.code == platform::URLErrorCode::badServerResponse &&
        invalidTokenRetryCount_ <= ConsignmentLogin::maximumRetryCount) {
        RVNSharedErrorLogger::sharedLogger().logString(
            {ConsignmentLogin::renewalStepName,
             platform::stringWithFormat(ConsignmentLogin::retryingFormat,
                                        {invalidTokenRetryCount_, ConsignmentLogin::maximumRetryCount})});
        ++invalidTokenRetryCount_;
        if (SettingsStore::isUserLoggedIn()) renewSession(variant);
        return;
    }
    if (variant == RenewalVariant::bridge) presentViewController(noConnectionAlertController(), true);
}
