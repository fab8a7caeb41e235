// Renewing the page's session cookie when the page asks ("reAuthenticate"), with bounded
// retries of bad server responses from the identity service.
#include "RVNConsignmentTest.h"

#include <algorithm>
#include <chrono>

#include "app/SettingsStore.h"
#include "auth/RVNOAuthToken.h"
#include "auth/NoConnectionAlert.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/screen/AlertController.h"
#include "sandbox/Fault.h"

namespace consignment_test {
namespace {

// Remote-log text that marks a completed renewal. The tests look for it as a substring and expect
// one such line per success.
constexpr const char* renewedText = "reAuthenticate successful. calling refreshPackages jockey event";

class RVNConsignmentSessionRenewalTest : public RVNConsignmentTest {
protected:
    // Launching may itself talk to the identity service, so the recorded requests are dropped too
    // and the exact counts below start from zero.
    void SetUp() override {
        launchLoggedIn();
        app.page()->clearRecords();
        app.carrier().resetRequests();
    }
    // Queues this many status 500 answers for the cookie request. Once they are used up the
    // sandbox answers normally, so with 2 the third request succeeds.
    void failCookieTokens(int count) {
        sandbox::Fault fault;
        fault.kind = sandbox::Fault::Kind::Status;
        fault.status = 500;
        fault.count = count;
        app.carrier().addFault(cookieTokensPath, fault);
    }
    // Uses message id 9, which is the id the page must see confirmed. Settling lets the renewal
    // and its retries finish before the test looks at the results.
    void pageAsksForSession() {
        ASSERT_TRUE(app.page()->sendEvent(9, "reAuthenticate"));
        ASSERT_TRUE(app.settle());
    }
    // Looks only at the last screen of the presented chain, and gives null when nothing is
    // presented or that screen is not an alert.
    std::shared_ptr<platform::AlertController> presentedAlert() const {
        const auto chain = app.presented();
        return chain.empty() ? nullptr : std::dynamic_pointer_cast<platform::AlertController>(chain.back());
    }
    std::vector<std::string> retryLines() const { return remoteLinesContaining("Attempting Retrying Cookies Token URL"); }
};

TEST_F(RVNConsignmentSessionRenewalTest, theRenewedSessionRefreshesThePage) {
    pageAsksForSession();
    EXPECT_EQ(app.page()->triggerCallbacks(), std::vector<std::string>{"9"}) << "a plain handler confirms at once";
    EXPECT_EQ(app.requests(cookieTokensPath).size(), 1u);
    EXPECT_TRUE(app.poolHasSessionCookie());
    EXPECT_EQ(app.triggers("refreshPackages").size(), 1u);
    EXPECT_EQ(screen()->webViewReloadErrors(), 1) << "through the watchdog";
    EXPECT_EQ(remoteLinesContaining(renewedText).size(), 1u);
    EXPECT_FALSE(screen()->authenticateCookieTokensController()) << "released";
}

// Two failures stay within the limit: the first request plus two retries makes three requests, and
// the third succeeds.
TEST_F(RVNConsignmentSessionRenewalTest, twoBadServerResponsesAreRetriedBeforeTheSuccess) {
    failCookieTokens(2);
    pageAsksForSession();
    EXPECT_EQ(app.requests(cookieTokensPath).size(), 3u);
    // The remote-log lines travel as separate requests, so they may arrive in either order.
    auto retries = retryLines();
    // Sorting puts attempt 0 ahead of attempt 1, so each can be checked by its index.
    std::sort(retries.begin(), retries.end());
    ASSERT_EQ(retries.size(), 2u);
    // The log counts attempts from zero, so "0 out of 1" and "1 out of 1" are two retries and not
    // one.
    EXPECT_NE(retries[0].find("URL 0 attempt out of 1"), std::string::npos);
    EXPECT_NE(retries[1].find("URL 1 attempt out of 1"), std::string::npos);
    EXPECT_EQ(remoteLinesContaining(renewedText).size(), 1u);
    // Success sets the count back to zero, so a later renewal has its full number of retries
    // again.
    EXPECT_EQ(screen()->invalidTokenRetryCount(), 0);
    EXPECT_FALSE(presentedAlert());
}

TEST_F(RVNConsignmentSessionRenewalTest, threeBadServerResponsesOfThePagesRequestEndInTheNoConnectionAlert) {
    failCookieTokens(3);
    pageAsksForSession();
    // Moves the clock on before the presented chain is read, since the alert need not be up when
    // the requests have settled.
    app.advance(0.5);
    EXPECT_EQ(app.requests(cookieTokensPath).size(), 3u) << "two retries after the first failure";
    EXPECT_EQ(retryLines().size(), 2u);
    // Unlike after a success, the count stays at 2 once the retries are used up.
    EXPECT_EQ(screen()->invalidTokenRetryCount(), 2);
    auto alert = presentedAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), NoConnectionAlert::title);
    EXPECT_TRUE(app.triggers("refreshPackages").empty());
    EXPECT_TRUE(RVNOAuthTokenStore::oAuthToken()) << "no log-out";
}

// Calls the screen directly instead of through the page's event. The same three requests are made,
// but the last failure shows no alert.
TEST_F(RVNConsignmentSessionRenewalTest, theRetryVariantEndsQuietly) {
    failCookieTokens(3);
    screen()->authenticateCookieTokens();
    ASSERT_TRUE(app.settle());
    app.advance(0.5);
    EXPECT_EQ(app.requests(cookieTokensPath).size(), 3u);
    EXPECT_FALSE(presentedAlert());
}

// Both the token and the logged-in flag are cleared. The call must then stop before it creates a
// controller or sends a request.
TEST_F(RVNConsignmentSessionRenewalTest, theRetryVariantDoesNothingWithoutALoggedInUser) {
    RVNOAuthTokenStore::setOauthToken(std::nullopt);
    SettingsStore::setIsUserLoggedIn(false);
    screen()->authenticateCookieTokens();
    ASSERT_TRUE(app.settle());
    EXPECT_TRUE(app.requests(cookieTokensPath).empty());
    EXPECT_FALSE(screen()->authenticateCookieTokensController());
}

// Retries are for bad server responses only. A dropped connection goes straight to the alert
// without a retry line, and five drops leave none of the transport's own repeats to succeed.
TEST_F(RVNConsignmentSessionRenewalTest, anOtherFailureIsNotRetried) {
    sandbox::Fault drop;
    drop.kind = sandbox::Fault::Kind::Drop;
    drop.count = 5;  // the transport may try a dropped request once more
    app.carrier().addFault(cookieTokensPath, drop);
    pageAsksForSession();
    app.advance(0.5);
    EXPECT_TRUE(retryLines().empty());
    EXPECT_TRUE(presentedAlert());
}

TEST_F(RVNConsignmentSessionRenewalTest, aRevokedRefreshTokenLogsOut) {
    auto token = RVNOAuthTokenStore::oAuthToken();
    ASSERT_TRUE(token);
    // The token read above is a copy, so the changed expiry counts only once it is stored again.
    // Expiring today forces a token refresh before the cookie request can be made.
    token->dateOfExpiry = SettingsStore::dateToday();
    RVNOAuthTokenStore::setOauthToken(token);
    // After the carrier's reset the refresh is refused, so the renewal ends in a log-out: no
    // cookie request goes out and no alert covers it.
    app.carrier().reset();
    app.page()->clearRecords();

    pageAsksForSession();
    EXPECT_FALSE(RVNOAuthTokenStore::oAuthToken());
    EXPECT_FALSE(RVNOAuthTokenStore::isUserLoggedIn());
    EXPECT_FALSE(app.triggers("logout").empty());
    EXPECT_TRUE(app.requests(cookieTokensPath).empty());
    EXPECT_FALSE(presentedAlert());
}

}  // namespace
}  // namespace consignment_test
