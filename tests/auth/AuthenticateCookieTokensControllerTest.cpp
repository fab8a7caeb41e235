// The web session started in a hidden web view, against the carrier sandbox's identity service.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/AppEvents.h"
#include "app/KDVAppDelegate.h"
#include "app/SettingsStore.h"
#include "auth/AuthenticateCookieTokensController.h"
#include "auth/AuthenticateIfNoSession.h"
#include "auth/RVNOAuthToken.h"
#include "auth/NoConnectionAlert.h"
#include "auth/RVNOAuthTokenStore.h"
#include "auth/SessionCookie.h"
#include "platform/Environment.h"
#include "platform/Localization.h"
#include "platform/screen/AlertAction.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/TabBarController.h"
#include "platform/web/ProcessPool.h"
#include "platform/web/WebKitError.h"
#include "sandbox/Fault.h"
#include "support/AppTestHarness.h"

namespace {

constexpr const char* cookieTokensPath = "/id/api/cookie_tokens";
constexpr const char* sessionStartPaths = "/id/session/start/*";
constexpr const char* responseLogText = "loading session url in hidden web view and got : ";

// Runs the controller against the sandbox carrier with a logged-in user and a launched app. A
// start asks the carrier for cookie tokens and then loads a start address in a hidden web view.
// Tests steer it by changing the stored token or adding faults, let it run with settle, and read
// the result from the outcome.
class AuthenticateCookieTokensControllerTest : public ::testing::Test {
protected:
    // Counts rather than flags, so a callback that runs twice, or both callbacks running, is
    // visible.
    struct Outcome {
        int successes = 0;
        int failures = 0;
        std::optional<platform::Error> error;
        bool refreshTokenInvalid = false;
    };

    testing_support::AppTestHarness app;
    std::shared_ptr<AuthenticateCookieTokensController> controller;
    // Shared with the callbacks, which hold their own copy and can therefore write to it whenever
    // they run.
    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();

    // The order matters: the user is stored before launch so that the app starts logged in, the
    // controller needs the launched app's process pool, and the request log is cleared last so
    // that traffic from the launch is not counted.
    void SetUp() override {
        ASSERT_TRUE(app.storeLoggedInUser());
        ASSERT_TRUE(app.launch());
        controller = AuthenticateCookieTokensController::init(app.delegate().processPool());
        app.carrier().resetRequests();
    }

    void start() {
        auto seen = outcome;
        controller->startAuthenticatingSession([seen] { ++seen->successes; },
                                               [seen](const platform::Error& error, bool refreshTokenInvalid) {
                                                   ++seen->failures;
                                                   seen->error = error;
                                                   seen->refreshTokenInvalid = refreshTokenInvalid;
                                               });
    }
    void addFault(const std::string& path, sandbox::Fault::Kind kind, int count) {
        sandbox::Fault fault;
        fault.kind = kind;
        fault.count = count;
        app.carrier().addFault(path, fault);
    }
    std::size_t responseLogLines() const {
        std::size_t count = 0;
        // The comparison adds 1 for a line containing the text and 0 for any other.
        for (const auto& line : app.remoteLogLines()) count += line.find(responseLogText) != std::string::npos;
        return count;
    }
};

TEST_F(AuthenticateCookieTokensControllerTest, theSessionStartsInTheApplicationsPoolAndItsCookieReachesTheSharedStore) {
    // Both places must start without the cookie, the web view's pool and the shared store, or
    // finding it there afterwards would prove nothing.
    ASSERT_FALSE(app.poolHasSessionCookie());
    ASSERT_FALSE(rvn_hasSessionCookie());
    start();
    ASSERT_TRUE(app.settle());

    EXPECT_EQ(outcome->successes, 1) << "the start address redirects twice, then one page finishes";
    EXPECT_EQ(outcome->failures, 0);
    EXPECT_EQ(app.requests(cookieTokensPath).size(), 1u);
    ASSERT_TRUE(controller->webView());
    // Compared by address: the web view has to use the application's own pool, since a cookie set
    // in another pool would not be seen by the app's other web views.
    EXPECT_EQ(&controller->webView()->processPool(), app.delegate().processPool().get());
    EXPECT_TRUE(app.poolHasSessionCookie());
    EXPECT_TRUE(rvn_hasSessionCookie());
    EXPECT_EQ(responseLogLines(), 1u);
    EXPECT_TRUE(controller->didFinishAuthenticatingSession()) << "kept after it ran";
}

TEST_F(AuthenticateCookieTokensControllerTest, aLaterFinishedLoadOfTheHiddenViewCallsSuccessAgain) {
    start();
    ASSERT_TRUE(app.settle());
    // The success closure stays with the controller after its first call, so a reload that
    // finishes runs it again and the count goes from 1 to 2.
    controller->webView()->reload();
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(outcome->successes, 2);
}

TEST_F(AuthenticateCookieTokensControllerTest, aLoadInterruptedByAPolicyChangeCountsAsFinished) {
    start();
    ASSERT_TRUE(app.settle());
    // Calls the navigation callback directly with the error a web view gives when a policy
    // decision stops a load. The controller takes it as a finished load, so successes rise from 1
    // to 2 and nothing fails.
    controller->didFailProvisionalNavigation(*controller->webView(),
                                             platform::WebKitError::frameLoadInterrupted("http://127.0.0.1/"));
    EXPECT_EQ(outcome->successes, 2);
    EXPECT_EQ(outcome->failures, 0);
}

TEST_F(AuthenticateCookieTokensControllerTest, withoutAStoredTokenTheStartFailsAtOnceAsAnInvalidRefreshToken) {
    // Taken away after launch, so the app itself started normally and only this start finds no
    // token. It fails before any request is sent.
    RVNOAuthTokenStore::setOauthToken(std::nullopt);
    start();
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(outcome->failures, 1);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, AuthenticateCookieTokensController::noTokenErrorCode);
    EXPECT_TRUE(outcome->refreshTokenInvalid);
    EXPECT_TRUE(app.requests(cookieTokensPath).empty());
    EXPECT_EQ(outcome->successes, 0);
}

TEST_F(AuthenticateCookieTokensControllerTest, aServerErrorFailsWithItsErrorAndAUsableRefreshToken) {
    addFault(cookieTokensPath, sandbox::Fault::Kind::Status, 1);
    start();
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(outcome->failures, 1);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, platform::URLErrorCode::badServerResponse);
    // A server error says nothing about the refresh token, so the caller is not told to discard
    // it. The next test shows the opposite case.
    EXPECT_FALSE(outcome->refreshTokenInvalid);
    EXPECT_FALSE(controller->webView()) << "nothing to load";
}

TEST_F(AuthenticateCookieTokensControllerTest, anUnknownRefreshTokenFailsAsInvalid) {
    auto token = RVNOAuthTokenStore::oAuthToken();
    ASSERT_TRUE(token);
    // An expiry of now makes the access token stale, so it must be refreshed before cookie tokens
    // can be asked for.
    token->dateOfExpiry = SettingsStore::dateToday();
    RVNOAuthTokenStore::setOauthToken(token);
    // Makes the carrier forget the tokens it issued, so the refresh is turned down and the failure
    // is reported as an invalid refresh token.
    app.carrier().reset();
    start();
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_TRUE(outcome->refreshTokenInvalid);
}

TEST_F(AuthenticateCookieTokensControllerTest, aStartAddressThatCannotLoadEndsTheWaitWithItsError) {
    // The cookie token request still succeeds here; only the page load in the hidden web view is
    // dropped. The error therefore comes from the web view's side and must still end the start
    // with one failure.
    addFault(sessionStartPaths, sandbox::Fault::Kind::Drop, 5);
    start();
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(outcome->failures, 1);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, platform::URLErrorCode::networkConnectionLost);
    EXPECT_FALSE(outcome->refreshTokenInvalid);
    EXPECT_EQ(outcome->successes, 0);
    EXPECT_FALSE(app.poolHasSessionCookie());
}

TEST_F(AuthenticateCookieTokensControllerTest, anAnswerThatIsNotHTTPIsRefusedAndEndsTheStartWithAFailure) {
    // A complete start comes first, so there is a web view to pass in and the success count stands
    // at 1.
    start();
    ASSERT_TRUE(app.settle());
    std::optional<platform::NavigationResponsePolicy> decided;
    platform::NavigationResponse notHTTP;
    notHTTP.url = "file:///session";
    // The answer has a file address and is no HTTP response, so the controller must decide on
    // cancel and report the failure itself.
    controller->decidePolicyForNavigationResponse(*controller->webView(), notHTTP,
                                                  [&decided](platform::NavigationResponsePolicy policy) { decided = policy; });
    EXPECT_EQ(decided, platform::NavigationResponsePolicy::cancel);
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->error->code, platform::URLErrorCode::badServerResponse);

    // Cancelling makes a web view report an interrupted load, which normally counts as finished.
    // After a refusal it must not, so successes stay at 1 instead of rising to 2.
    controller->didFailProvisionalNavigation(*controller->webView(),
                                             platform::WebKitError::frameLoadInterrupted(notHTTP.url));
    EXPECT_EQ(outcome->successes, 1) << "the refused answer is not reported as a finished session";
}

TEST_F(AuthenticateCookieTokensControllerTest, aControllerLetGoOfCallsNothing) {
    start();
    // Dropped while the start is still under way. Neither callback may run afterwards, so whoever
    // starts a session has to hold the controller until it answers.
    controller.reset();
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(outcome->successes + outcome->failures, 0);
}

TEST_F(AuthenticateCookieTokensControllerTest, validationWithTheCookieSucceedsAtOnceAndSendsNothing) {
    platform::Cookie session;
    session.name = "_ravnorid_session";
    session.value = "s";
    session.domain = "127.0.0.1";
    // Put straight into the shared store, which is where the validation looks. No session was
    // started in the web view.
    platform::Environment::current().sharedCookieStore().setCookie(session);
    int successes = 0;
    controller->validateIfNoValidSession([&successes] { ++successes; }, app.tabs());
    // Checked before settling, which shows that success was called during the validation itself
    // and not later from the queue.
    EXPECT_EQ(successes, 1);
    ASSERT_TRUE(app.settle());
    EXPECT_TRUE(app.requests(cookieTokensPath).empty());
}

// One controller goes through both kinds of failure. A server error shows the alert and logs
// nobody out; a missing token posts logout and shows no alert.
TEST_F(AuthenticateCookieTokensControllerTest, validationFailuresLogOutOrShowTheNoConnectionAlert) {
    int logouts = 0;
    auto listening = AppEvents::subscribe(AppEvents::logoutNotification, [&logouts](const platform::Notification&) {
        ++logouts;
    });
    int successes = 0;
    addFault(cookieTokensPath, sandbox::Fault::Kind::Status, 1);
    controller->validateIfNoValidSession([&successes] { ++successes; }, app.tabs());
    app.advance(0.5);
    const auto alert = std::dynamic_pointer_cast<platform::AlertController>(app.tabs()->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), NoConnectionAlert::title);
    EXPECT_EQ(logouts, 0);
    // The alert is closed before the second half, because one left on screen would be mistaken for
    // a new one there.
    ASSERT_TRUE(alert->tapAction(0));
    app.advance(0.5);

    RVNOAuthTokenStore::setOauthToken(std::nullopt);
    controller->validateIfNoValidSession([&successes] { ++successes; }, app.tabs());
    app.advance(0.5);
    // At least one, as the test does not depend on how often logout is posted.
    EXPECT_GE(logouts, 1);
    EXPECT_FALSE(std::dynamic_pointer_cast<platform::AlertController>(app.tabs()->presentedViewController()));
    EXPECT_EQ(successes, 0);
}

// Unlike the validation above, this function starts a session every time it is called. The first
// call leaves the cookie in place, yet the second sends another request, making two in all.
TEST_F(AuthenticateCookieTokensControllerTest, authenticateIfNoSessionStartsEvenWithTheCookieAndHandsOverTheError) {
    ASSERT_FALSE(app.poolHasSessionCookie());
    int successes = 0;
    // The result is held until the app has settled, since a controller let go of calls nothing. No
    // failure closure is given, as this call is expected to succeed.
    auto started = authenticateIfNoSession(app.delegate().processPool(), [&successes] { ++successes; }, nullptr);
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(successes, 1);
    started = authenticateIfNoSession(app.delegate().processPool(), [&successes] { ++successes; }, nullptr);
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(app.requests(cookieTokensPath).size(), 2u) << "it does not look for the cookie first";

    addFault(cookieTokensPath, sandbox::Fault::Kind::Status, 1);
    std::optional<long> failedWith;
    // Here the success closure is null, so the failure path must work without one. The caller
    // receives the error only, with no word on the refresh token.
    started = authenticateIfNoSession(app.delegate().processPool(), nullptr, [&failedWith](const platform::Error& error) { failedWith = error.code; });
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(failedWith, platform::URLErrorCode::badServerResponse);
}

TEST_F(AuthenticateCookieTokensControllerTest, theNoConnectionAlertHasTheTitleTheTextAndOneButton) {
    const auto alert = noConnectionAlertController();
    EXPECT_EQ(alert->title(), "Oops!");
    EXPECT_EQ(alert->message(),
              platform::Environment::current().localization().lookup("CONSIGMENT_NO_INTERNET_ALERT_TITLE"));
    // If a missing text came back as its own key, the comparison above would still hold, so this
    // line makes sure a real text was found.
    EXPECT_NE(alert->message(), "CONSIGMENT_NO_INTERNET_ALERT_TITLE") << "the text is in the table";
    EXPECT_EQ(alert->preferredStyle(), platform::AlertController::Style::alert);
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "OK");
    EXPECT_EQ(alert->actions()[0]->style(), platform::AlertAction::Style::defaultStyle);
}

}  // namespace
