/*
 * Drives login, log-out and session renewal for a screen that it holds weakly. A login page is
 * loaded with a state parameter; the redirect must bring that state back with a code, which is
 * exchanged for a token before the base page loads. Log-out resets screens and settings at once
 * and loads the identity service's page after a delay. A renewal runs in a controller held by a
 * member, and its failure may start another attempt. Callbacks that need the flow or the screen
 * lock a weak pointer first and do nothing once it is gone.
 */
#include "web/RVNLoginFlow.h"

#include "app/AppConfig.h"
#include "app/AppEvents.h"
#include "app/BuildSettings.h"
#include "app/KDVAppDelegate.h"
#include "app/QuickActions.h"
#include "app/RVNGeofencingHandling.h"
#include "app/RVNPushHandling.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthClient.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/Application.h"
#include "platform/Environment.h"
#include "platform/StringFormat.h"
#include "platform/UserDefaults.h"
#include "services/DebugLog.h"
#include "services/RVNSharedErrorLogger.h"
#include "services/RVNTrakkoAPIClient.h"
#include "web/JockeyWK.h"
#include "web/WebViewCommonRequests.h"

using platform::Environment;

namespace {

// The identity service's log-out address: "ravnorIDURL", then "/logout/" and the client id.
constexpr const char* logoutAddressFormat = "%@/logout/%@";
constexpr double logoutTimeout = 20;
// The log-out page loads this long after the log-out has reset the screens.
constexpr double logoutPageDelay = 1.0;
// After a login the page is reloaded this long later, when the list with its refresh button
// still shows: a parcel or search page opened meanwhile is not loaded a second time.
constexpr double loginReloadDelay = 5.0;
constexpr const char* renewalStepName = "RVNConsignmentViewController authenticateCookieTokens";
constexpr const char* renewedText = " reAuthenticate successful. calling refreshPackages jockey event";
constexpr const char* retryingFormat = "Attempting Retrying Cookies Token URL %d attempt out of %d";

platform::URLRequest logoutRequest() {
    auto request = platform::URLRequest::withURL(platform::stringWithFormat(
        logoutAddressFormat, {BuildSettings::required(BuildSettings::ravnorIDURL), RVNOAuthClient::clientID()}));
    request.timeoutInterval = logoutTimeout;
    return request;
}

// Unregistering push needs a valid token, so the token goes only after it was sent.
void removeTokensAndPushRegistration() {
    const auto deviceToken = SettingsStore::rvn_deviceToken();
    // With either token missing there is nothing to unregister with. Otherwise the stored token
    // stays in place until the validation has answered, which can be after logoutWebView has
    // returned.
    if (!deviceToken || !RVNOAuthTokenStore::oAuthToken()) {
        RVNOAuthTokenStore::setOauthToken(std::nullopt);
        return;
    }
    RVNOAuthClient::sharedClient().validateTokensWithSuccess(
        [deviceToken](const std::string& authorizationHeader) {
            RVNTrakkoAPIClient::sharedClient().startUnregisterPushWithAuthorizationHeader(authorizationHeader,
                                                                                         *deviceToken);
            // The header was already handed to the request, so the stored token is no longer
            // needed.
            RVNOAuthTokenStore::setOauthToken(std::nullopt);
        },
        [](const RVNAuthFailure&) {
            // Push stays registered in this case, but the log-out still ends without a token.
            RVNOAuthTokenStore::setOauthToken(std::nullopt);
        });
}

}  // namespace

// ---- Quick actions.

void RVNLoginFlow::initializeShortCutItemList() {
    auto& application = platform::Application::sharedApplication();
    if (application.supportsShortcutItems()) {
        application.setShortcutItems(QuickActions::loggedInItems(AppConfig::currentConfig().isVeskoApp()));
    }
}

void RVNLoginFlow::initializeSignInShortCutItem() {
    auto& application = platform::Application::sharedApplication();
    if (application.supportsShortcutItems()) application.setShortcutItems(QuickActions::loggedOutItems());
}

// ---- Login.

void RVNLoginFlow::loadLoginPageWithNewState() {
    // Must come first, because loadLoginPage reads the state that it puts into the request.
    RVNOAuthClient::renewStateParameter();
    loadLoginPage();
}

void RVNLoginFlow::loadLoginPage() {
    auto screen = screen_.lock();
    const auto webView = screen ? screen->loginWebView() : nullptr;
    if (!webView) return;
    const auto& state = RVNOAuthClient::sharedClient().stateParameter();
    rvn_loadRavnorIDRequestWithClientID(*webView, RVNOAuthClient::clientID(), state.value_or(""));
}

void RVNLoginFlow::handleLoginRedirect(const std::map<std::string, std::string>& parameters) {
    auto& client = RVNOAuthClient::sharedClient();
    const auto state = parameters.find(stateParameter);
    // The state ties the answer to the login page loaded here. If "a1" was sent, an answer with
    // "b2", one without a state, or a second one with "a1" after the first used it up leads to a
    // log-out.
    if (state == parameters.end() || !client.stateParameter() || state->second != *client.stateParameter()) {
        RVN_DLOG("RVNConsignmentViewController: the login answer's state is not the one sent");
        logoutWebView();
        return;
    }
    // Cleared before the code is exchanged, so that a repeated redirect finds no state to match.
    client.setStateParameter(std::nullopt);
    webViewRequestOauthToken(parameters);
}

void RVNLoginFlow::webViewRequestOauthToken(const std::map<std::string, std::string>& parameters) {
    RVN_DLOG("RVNConsignmentViewController webViewRequestOauthToken:");
    const auto code = parameters.find(codeParameter);
    // An OAuth answer that refuses the login carries no code, so it ends here as a failed login.
    if (code == parameters.end() || code->second.empty()) {
        loginFailed();
        return;
    }
    RVNOAuthClient::sharedClient().authenticateOAuthWithCode(
        code->second,
        [weak = weak_from_this()](const RVNOAuthToken& token) {
            if (auto flow = weak.lock()) flow->loginSucceeded(token);
        },
        [weak = weak_from_this()](const RVNAuthFailure&) {
            if (auto flow = weak.lock()) flow->loginFailed();
        });
}

void RVNLoginFlow::loginSucceeded(const RVNOAuthToken& token) {
    if (auto screen = screen_.lock()) screen->showLoggedInState();
    RVNOAuthTokenStore::setOauthToken(token);
    userDidLogin();
    // Log-out sets this flag again, so the initial push registration runs at the first login and
    // at the first one after each log-out. The flag is cleared even when there is no delegate to
    // register.
    if (SettingsStore::firstTimeLoggedIn()) {
        if (auto* delegate = KDVAppDelegate::sharedDelegate()) RVNPushHandling::shared().registerForInitialPush(*delegate);
        SettingsStore::setFirstTimeLoggedIn(false);
    }
    RVNGeofencingHandling::shared().checkForUpdatedPackages();
    // Posted, so the base page loads only after the steps above have finished with the token
    // stored.
    Environment::current().mainQueue().post([weak = screen_] {
        auto screen = weak.lock();
        const auto webView = screen ? screen->loginWebView() : nullptr;
        if (webView) rvn_loadBaseURLRequest(*webView);
    });
}

// The redirect used the state up: the login page comes again with a new one, so that the
// user can log in once more on it.
void RVNLoginFlow::loginFailed() {
    RVNOAuthTokenStore::setOauthToken(std::nullopt);
    loadLoginPageWithNewState();
    if (auto screen = screen_.lock()) screen->showLoginFailure();
}

void RVNLoginFlow::userDidLogin() {
    SettingsStore::setIsUserLoggedIn(true);
    Environment::current().mainQueue().postAfter(loginReloadDelay, [weak = weak_from_this()] {
        if (auto flow = weak.lock()) flow->reloadIfShowingRefreshButton();
    });
}

void RVNLoginFlow::reloadIfShowingRefreshButton() {
    auto screen = screen_.lock();
    const auto webView = screen ? screen->loginWebView() : nullptr;
    // The condition is checked when the delay is over, not when the login succeeded. A web view
    // implies a locked screen, so the screen needs no test of its own.
    if (webView && screen->showsOwnPageWithRefreshButton()) webView->reload();
}

// ---- Log-out.

void RVNLoginFlow::logoutWebView() {
    RVN_DLOG("RVNConsignmentViewController logoutWebView");
    auto screen = screen_.lock();
    if (!screen) return;
    screen->resetScreensForLogout();
    if (const auto webView = screen->loginWebView()) {
        // The page has to hear of the log-out while it is still loaded; finishLogout later
        // replaces it.
        JockeyWK::sendWithPayloadToWebView(logoutEvent, nlohmann::json::object(), *webView);
    }
    initializeSignInShortCutItem();
    const platform::URLRequest request = logoutRequest();
    removeTokensAndPushRegistration();
    RVNGeofencingHandling::shared().stopMonitoringAndDeleteAllStoredPackages();
    // The logged-in user record of the feedback client is reset here once that client exists.
    SettingsStore::setFirstTimeLoggedIn(true);
    SettingsStore::setIsUserLoggedIn(false);
    screen->showLoggedOutState();
    Environment::current().mainQueue().postAfter(logoutPageDelay, [weak = weak_from_this(), request] {
        if (auto flow = weak.lock()) flow->finishLogout(request);
    });
}

void RVNLoginFlow::finishLogout(const platform::URLRequest& request) {
    auto screen = screen_.lock();
    if (!screen) return;
    screen->showLoggedOutPage();
    if (const auto webView = screen->loginWebView()) webView->load(request);
}

// ---- Session renewal.

void RVNLoginFlow::authenticateCookieTokens() {
    // With the retry variant a final failure stays silent; the bridge variant ends in the
    // no-connection alert.
    if (RVNOAuthTokenStore::isUserLoggedIn()) renewSession(RenewalVariant::retry);
}

void RVNLoginFlow::renewSession(RenewalVariant variant) {
    RVN_DLOG("RVNConsignmentViewController renewSession");
    auto controller = AuthenticateCookieTokensController::init(KDVAppDelegate::sharedProcessPool());
    // The member keeps the controller alive while it works; sessionRenewed and
    // sessionRenewalFailed let go of it.
    authenticateCookieTokensController_ = controller;
    controller->startAuthenticatingSession(
        [weak = weak_from_this()] {
            if (auto flow = weak.lock()) flow->sessionRenewed();
        },
        [weak = weak_from_this(), variant](const platform::Error& error, bool refreshTokenInvalid) {
            if (auto flow = weak.lock()) flow->sessionRenewalFailed(variant, error, refreshTokenInvalid);
        });
}

void RVNLoginFlow::sessionRenewed() {
    // A success starts the count over, so the limit covers the failures since the last one.
    invalidTokenRetryCount_ = 0;
    if (auto screen = screen_.lock()) screen->refreshContentInWebView();
    RVNSharedErrorLogger::sharedLogger().logString({renewalStepName, renewedText});
    authenticateCookieTokensController_.reset();
}

// A retry keeps the entry point's variant: the page that asked still learns that it failed.
void RVNLoginFlow::sessionRenewalFailed(RenewalVariant variant, const platform::Error& error,
                                        bool refreshTokenInvalid) {
    // Released before any retry: renewSession stores a new controller in this member, and a later
    // reset would drop that one.
    authenticateCookieTokensController_.reset();
    // A new attempt cannot succeed with an invalid refresh token, so the user is logged out
    // whatever the variant or the count.
    if (refreshTokenInvalid) {
        AppEvents::post(AppEvents::logoutNotification, this);
        return;
    }
    // Only a bad server response is retried. The count is compared before it is raised and the
    // limit itself passes: with a maximum of 3, counts 0 to 3 each allow a retry, and 4 ends the
    // series.
    if (error.code == platform::URLErrorCode::badServerResponse && invalidTokenRetryCount_ <= maximumRetryCount) {
        RVNSharedErrorLogger::sharedLogger().logString(
            {renewalStepName,
             platform::stringWithFormat(retryingFormat, {invalidTokenRetryCount_, maximumRetryCount})});
        ++invalidTokenRetryCount_;
        // The user may have logged out since the attempt began; the series then ends without an
        // alert.
        if (RVNOAuthTokenStore::isUserLoggedIn()) renewSession(variant);
        return;
    }
    auto screen = screen_.lock();
    if (screen && variant == RenewalVariant::bridge) screen->presentNoConnectionAlert();
}
