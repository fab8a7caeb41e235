/*
 * Gets a session start address from the token client, loads it in a web view made on first use and
 * copies the cookies of its HTTP answers into the shared cookie store. Control runs from
 * startAuthenticatingSession through gotSessionAddress and loadRequest to the navigation
 * callbacks, which end in finished or fail. Those two share the stored pair of continuations:
 * finished leaves both in place, while fail empties both, so a failed start can no longer report
 * success.
 */
#include "auth/AuthenticateCookieTokensController.h"

#include <utility>

#include "app/AppEvents.h"
#include "app/KDVAppDelegate.h"
#include "auth/NoConnectionAlert.h"
#include "auth/RVNOAuthClient.h"
#include "auth/RefreshTokenValidity.h"
#include "auth/SessionCookie.h"
#include "platform/Environment.h"
#include "platform/net/CookieStore.h"
#include "platform/web/WebKitError.h"
#include "services/DebugLog.h"
#include "services/RVNSharedErrorLogger.h"

namespace {

constexpr const char* setCookieField = "Set-Cookie";

std::shared_ptr<platform::ProcessPool> applicationProcessPool() {
    const auto* delegate = KDVAppDelegate::sharedDelegate();
    return delegate ? delegate->processPool() : nullptr;
}

}  // namespace

// The controller must be owned by a shared_ptr, because shared_from_this throws and weak_from_this
// is empty without one. The constructor is private, so std::make_shared cannot be used here.
std::shared_ptr<AuthenticateCookieTokensController> AuthenticateCookieTokensController::init() {
    return std::shared_ptr<AuthenticateCookieTokensController>(new AuthenticateCookieTokensController());
}

// The continuations are stored before the client is asked, so that even an immediate answer finds
// them. A second call replaces those of a start still under way, and the replaced ones are not
// run.
void AuthenticateCookieTokensController::startAuthenticatingSession(Success success, Failure failedToValidate) {
    RVN_DLOG("AuthenticateCookieTokensController startAuthenticatingSession:failedToValidate:");
    didFinishAuthenticatingSession_ = std::move(success);
    failure_ = std::move(failedToValidate);
    // The token client's callbacks hold the controller only weakly, so an answer that arrives
    // after its release is dropped.
    std::weak_ptr<AuthenticateCookieTokensController> weak = weak_from_this();
    RVNOAuthClient::sharedClient().getCookieTokensURL(
        [weak](const std::string& address) {
            if (auto self = weak.lock()) self->gotSessionAddress(address);
        },
        [weak](const platform::HttpTaskPtr& request, const std::optional<platform::Error>& error) {
            if (auto self = weak.lock()) self->tokenClientFailed(request, error);
        });
}

void AuthenticateCookieTokensController::gotSessionAddress(const std::string& address) {
    const auto url = platform::Url::parse(address);
    // An address that does not parse ends the start before any load. The flag is false because
    // this says nothing about the refresh token.
    if (!url) {
        fail(platform::Error::url(platform::URLErrorCode::badURL, address), false);
        return;
    }
    loadRequest(platform::URLRequest::withURL(url->string()));
}

void AuthenticateCookieTokensController::tokenClientFailed(const platform::HttpTaskPtr& request,
                                                           const std::optional<platform::Error>& error) {
    // Ended by a log-out while it waited: nothing failed that the user could retry.
    if (error && error->code == platform::URLErrorCode::cancelled) {
        // Both continuations are dropped uncalled, so the caller gets no report of this ending.
        didFinishAuthenticatingSession_ = nullptr;
        failure_ = nullptr;
        return;
    }
    if (!error) {
        // Nothing to refresh with: only a new login can start a session.
        platform::Error noToken;
        noToken.domain = platform::Error::urlDomain;
        noToken.code = noTokenErrorCode;
        noToken.description = noTokenReason;
        noToken.failureReason = noTokenReason;
        fail(noToken, true);
        return;
    }
    // The validity result is negated to fit the flag: a refresh token found not valid becomes true
    // here, which validateIfNoValidSession turns into a log-out instead of an alert.
    fail(*error, !isDataRefreshTokenValid(request));
}

void AuthenticateCookieTokensController::loadRequest(const platform::URLRequest& request) {
    // The view and its pool are kept for later starts, so a new start can replace a load still
    // running in the same view.
    if (!webView_) {
        platform::WebViewConfiguration configuration;
        configuration.processPool = applicationProcessPool();
        webView_ = std::make_shared<platform::WebView>(std::move(configuration), platform::Rect{});
    }
    // The delegate is set before the load begins so that no callback is missed. It is passed as a
    // weak pointer because the controller owns the view, and a strong one would close an ownership
    // cycle.
    webView_->setNavigationDelegate(weak_from_this());
    webView_->load(request);
}

void AuthenticateCookieTokensController::validateIfNoValidSession(
    Success success, const std::shared_ptr<platform::ViewController>& showErrorInViewControllerIfFailed) {
    if (rvn_hasSessionCookie()) {
        if (success) success();
        return;
    }
    // A pending start does not keep the screen alive. If the screen is gone when the failure
    // comes, no alert is presented, but an unusable refresh token still posts the log-out.
    std::weak_ptr<platform::ViewController> screen = showErrorInViewControllerIfFailed;
    startAuthenticatingSession(std::move(success), [screen](const platform::Error&, bool refreshTokenInvalid) {
        if (refreshTokenInvalid) {
            AppEvents::post(AppEvents::logoutNotification);
        } else if (auto shown = screen.lock()) {
            shown->presentViewController(noConnectionAlertController(), true);
        }
    });
}

// ---- The hidden web view.

void AuthenticateCookieTokensController::decidePolicyForNavigationAction(
    platform::WebView&, const platform::NavigationAction&,
    std::function<void(platform::NavigationActionPolicy)> decisionHandler) {
    decisionHandler(platform::NavigationActionPolicy::allow);
}

void AuthenticateCookieTokensController::decidePolicyForNavigationResponse(
    platform::WebView& webView, const platform::NavigationResponse& response,
    std::function<void(platform::NavigationResponsePolicy)> decisionHandler) {
    if (!response.isHTTP()) {
        // Ends this start before the refused answer is reported as an interrupted load.
        fail(platform::Error::url(platform::URLErrorCode::badServerResponse, response.url, notHTTPReason), false);
        // The cancel makes the load end as interrupted, which leads to finished. Since fail has
        // already emptied the success continuation, nothing more is reported; with the two steps
        // swapped, the interruption could run success first.
        decisionHandler(platform::NavigationResponsePolicy::cancel);
        return;
    }
    // The status is logged, not judged: a 404 has its cookies kept and its load continued just
    // like a 200.
    RVNSharedErrorLogger::sharedLogger().startSubmittingLog(responseLogText + std::to_string(response.statusCode));
    // The cookies are stored before the load may go on, so they are in the shared store by the
    // time a finished load runs success.
    keepCookies(webView, response);
    decisionHandler(platform::NavigationResponsePolicy::allow);
}

void AuthenticateCookieTokensController::keepCookies(platform::WebView& webView,
                                                     const platform::NavigationResponse& response) const {
    const auto url = platform::Url::parse(response.url);
    if (!url) return;
    auto& shared = platform::Environment::current().sharedCookieStore();
    shared.storeSetCookie(response.headers.values(setCookieField), *url);
    // The engine asks about the final answer only: the cookies that the redirects before it set
    // for this address are in the pool and are kept as well.
    shared.setCookies(webView.processPool().cookieStore().cookiesFor(*url));
}

void AuthenticateCookieTokensController::didFinishNavigation(platform::WebView&) { finished(); }

void AuthenticateCookieTokensController::didFailProvisionalNavigation(platform::WebView&, const platform::Error& error) {
    // Codes are unique only within a domain, so the interruption is recognised by both. It counts
    // as an ending through finished, not as an error.
    if (error.domain == platform::WebKitError::domain &&
        error.code == platform::WebKitError::frameLoadInterruptedByPolicyChange) {
        finished();
        return;
    }
    // A load that a newer one replaced ends as cancelled; the newer one reports.
    if (error.code == platform::URLErrorCode::cancelled) return;
    fail(error, false);
}

void AuthenticateCookieTokensController::didFailNavigation(platform::WebView& webView, const platform::Error& error) {
    didFailProvisionalNavigation(webView, error);
}

void AuthenticateCookieTokensController::finished() {
    // The continuation may release this controller.
    auto keep = shared_from_this();
    // Calling a copy keeps the function alive if it starts another session and so replaces the
    // member. The member itself is not cleared, which is why a later finished load calls it again.
    if (auto success = didFinishAuthenticatingSession_) success();
}

void AuthenticateCookieTokensController::fail(const platform::Error& error, bool refreshTokenInvalid) {
    auto keep = shared_from_this();
    didFinishAuthenticatingSession_ = nullptr;
    // The member is emptied before the call, so a second failure of the same start is not reported
    // twice. Nothing is cleared afterwards either, so the continuation may start a new session
    // without losing what it stored.
    if (auto failure = std::exchange(failure_, nullptr)) failure(error, refreshTokenInvalid);
}
