#pragma once

#include <functional>
#include <memory>
#include <string>

#include "auth/RVNAuthFailure.h"
#include "platform/net/Error.h"
#include "platform/net/HttpTask.h"
#include "platform/screen/ViewController.h"
#include "platform/web/NavigationDelegate.h"
#include "platform/web/WebView.h"

// Starts the identity service's web session: asks the token client for a one-time session start
// address and loads it in a hidden web view of the process pool it is given (the application's
// shared one, so that the visible pages get the session cookie). The cookies of every answer
// the hidden view gets are also kept in the shared HTTP cookie store, where
// rvn_hasSessionCookie looks for them.
//
// Create it with init() and keep it while a start runs: it does not keep itself alive, and
// its continuations do nothing once it is gone. Every start ends with one of them: success
// when the hidden page has finished loading (again at each later finished load of the same
// view), or failure with an error, also where the session cannot start for want of a token, of
// a usable start address, or of a page (refreshTokenInvalid then tells whether the user must
// log in again). Main thread only.
class AuthenticateCookieTokensController : public platform::NavigationDelegate,
                                           public std::enable_shared_from_this<AuthenticateCookieTokensController> {
public:
    using Success = std::function<void()>;
    using Failure = std::function<void(const platform::Error& error, bool refreshTokenInvalid)>;

    static constexpr const char* responseLogText = "loading session url in hidden web view and got : ";
    // The error of a start that had no token to ask for a session with ("user authentication
    // required" of the URL-loading domain).
    static constexpr long noTokenErrorCode = -1013;
    static constexpr const char* noTokenReason = "no stored token with a refresh token to start a session with";
    static constexpr const char* notHTTPReason = "the session start address did not answer over HTTP";

    // The hidden web view joins processPool (none: a pool of its own).
    static std::shared_ptr<AuthenticateCookieTokensController> init(std::shared_ptr<platform::ProcessPool> processPool);

    // Starts the web session, whether or not the cookie is there already.
    void startAuthenticatingSession(Success success, Failure failedToValidate);
    // Success at once when the shared cookie store holds the session cookie; otherwise starts
    // the session and, on failure, posts "logoutNotification" (the refresh token is unusable)
    // or presents the no-connection alert on the screen.
    void validateIfNoValidSession(Success success,
                                  const std::shared_ptr<platform::ViewController>& showErrorInViewControllerIfFailed);

    // The hidden web view, made at the first load.
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    const Success& didFinishAuthenticatingSession() const { return didFinishAuthenticatingSession_; }

    // ---- The hidden web view's navigation delegate.
    void decidePolicyForNavigationAction(platform::WebView& webView, const platform::NavigationAction& action,
                                         std::function<void(platform::NavigationActionPolicy)> decisionHandler) override;
    void decidePolicyForNavigationResponse(
        platform::WebView& webView, const platform::NavigationResponse& response,
        std::function<void(platform::NavigationResponsePolicy)> decisionHandler) override;
    void didFinishNavigation(platform::WebView& webView) override;
    void didFailProvisionalNavigation(platform::WebView& webView, const platform::Error& error) override;
    void didFailNavigation(platform::WebView& webView, const platform::Error& error) override;

private:
    explicit AuthenticateCookieTokensController(std::shared_ptr<platform::ProcessPool> processPool)
        : processPool_(std::move(processPool)) {}

    void gotSessionAddress(const std::string& address);
    void tokenClientFailed(const RVNAuthFailure& failure);
    void loadRequest(const platform::URLRequest& request);
    void keepCookies(platform::WebView& webView, const platform::NavigationResponse& response) const;
    void finished();
    // Ends the running start with its failure continuation; later loads report nothing more.
    void fail(const platform::Error& error, bool refreshTokenInvalid);

    std::shared_ptr<platform::ProcessPool> processPool_;
    std::shared_ptr<platform::WebView> webView_;
    Success didFinishAuthenticatingSession_;
    Failure failure_;
};
