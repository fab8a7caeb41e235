#pragma once

#include <map>
#include <memory>
#include <string>

#include "auth/AuthenticateCookieTokensController.h"
#include "auth/RVNOAuthToken.h"
#include "web/RVNLoginFlowScreen.h"

namespace platform {
struct Error;
}  // namespace platform

// The login, log-out and session renewal that run in a web tab's page: the login redirect's
// state check and code exchange, the token storage and first-login steps, the log-out in its
// order, and the renewal of the page's session cookie with a bounded retry. It talks back to
// its screen through RVNLoginFlowScreen; main thread only.
class RVNLoginFlow : public std::enable_shared_from_this<RVNLoginFlow> {
public:
    enum class RenewalVariant { bridge, retry };

    static constexpr const char* codeParameter = "code";
    static constexpr const char* stateParameter = "state";
    static constexpr const char* logoutEvent = "logout";
    // Session renewal: a bad server response (-1011) is retried while at most this many
    // retries have been made.
    static constexpr int maximumRetryCount = 1;

    explicit RVNLoginFlow(std::weak_ptr<RVNLoginFlowScreen> screen) : screen_(std::move(screen)) {}

    // Renews the state parameter and loads the login page with it.
    void loadLoginPageWithNewState();
    void loadLoginPage();
    // A navigation to host "localhost" other than the log-out answer.
    void handleLoginRedirect(const std::map<std::string, std::string>& parameters);
    void webViewRequestOauthToken(const std::map<std::string, std::string>& parameters);
    void userDidLogin();
    void logoutWebView();
    // Session renewal; the retry variant does nothing unless a user is logged in.
    void authenticateCookieTokens();
    void renewSession(RenewalVariant variant);

    // The quick actions of a logged-in user, or the single sign-in item.
    static void initializeShortCutItemList();
    static void initializeSignInShortCutItem();

    int invalidTokenRetryCount() const { return invalidTokenRetryCount_; }
    const std::shared_ptr<AuthenticateCookieTokensController>& authenticateCookieTokensController() const {
        return authenticateCookieTokensController_;
    }

private:
    void loginSucceeded(const RVNOAuthToken& token);
    void loginFailed();
    void reloadIfShowingRefreshButton();
    void finishLogout(const platform::URLRequest& logoutRequest);
    void sessionRenewed();
    void sessionRenewalFailed(RenewalVariant variant, const platform::Error& error, bool refreshTokenInvalid);

    std::weak_ptr<RVNLoginFlowScreen> screen_;
    int invalidTokenRetryCount_ = 0;
    std::shared_ptr<AuthenticateCookieTokensController> authenticateCookieTokensController_;
};
