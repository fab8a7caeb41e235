// Login through the identity service's real form, the redirect's state check, and log-out.
#include "RVNConsignmentTest.h"
#include "auth/RVNOAuthTokenStore.h"
#include "web/RVNTabWebView.h"

#include "app/AppEvents.h"
#include "app/KDVAppDelegate.h"
#include "app/RVNGeofencingHandling.h"
#include "app/RVNPushHandling.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthClient.h"
#include "platform/Application.h"
#include "platform/UserDefaults.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/TabBarController.h"
#include "ui/RVNGlobalActivityIndicator.h"
#include "web/RVNCustomActionBarButtonItem.h"
#include "web/RVNTabWebView.h"

namespace consignment_test {
namespace {

using RVNConsignmentLoginTest = RVNConsignmentTest;

// What the login asks of push handling and geofencing, counted.
struct LaterParts {
    int initialPushRegistrations = 0;
    int packageChecks = 0;
    int monitoringStops = 0;
};

class CountingPushHandling : public RVNPushHandling {
public:
    explicit CountingPushHandling(std::shared_ptr<LaterParts> parts) : parts_(std::move(parts)) {}
    void registerForInitialPush(KDVAppDelegate&) override { ++parts_->initialPushRegistrations; }

private:
    std::shared_ptr<LaterParts> parts_;
};

class CountingGeofencing : public RVNGeofencingHandling {
public:
    explicit CountingGeofencing(std::shared_ptr<LaterParts> parts) : parts_(std::move(parts)) {}
    void checkForUpdatedPackages() override { ++parts_->packageChecks; }
    void stopMonitoringAndDeleteAllStoredPackages() override { ++parts_->monitoringStops; }

private:
    std::shared_ptr<LaterParts> parts_;
};

// Puts counting versions in place of push handling and geofencing. Call it before launch, as the
// tests here do, so that calls made while the app starts are counted too.
std::shared_ptr<LaterParts> countLaterParts() {
    // Both counting objects are handed over to install, so the test can't read them afterwards. It
    // reads the counts through this shared object instead, which lives as long as one of its
    // holders does.
    auto parts = std::make_shared<LaterParts>();
    RVNPushHandling::install(std::make_unique<CountingPushHandling>(parts));
    RVNGeofencingHandling::install(std::make_unique<CountingGeofencing>(parts));
    return parts;
}

bool firstTimeLoggedIn() {
    // A missing value counts as true, so a fresh installation reads as never logged in. After a
    // login the value reads false, and after a log-out true again.
    return SettingsStore::defaults().boolValue(SettingsKeys::firstTimeLoggedIn).value_or(true);
}

TEST_F(RVNConsignmentLoginTest, startLoggedOutRequestsTheLoginPageWithTheStateAndTheNativeLoginHeader) {
    ASSERT_TRUE(app.launch());

    const auto logins = app.requests(loginPagePath);
    ASSERT_EQ(logins.size(), 1u);
    const auto& state = RVNOAuthClient::sharedClient().stateParameter();
    // The state is made during the launch and differs from run to run, so the expected query below
    // is built from the client's current value. It has to be present before it is dereferenced.
    ASSERT_TRUE(state);
    // The raw query is compared as one string, which also fixes the order of the parameters and
    // the redirect address being sent unescaped.
    EXPECT_EQ(logins[0].rawQuery, "response_type=code&client_id=" + RVNOAuthClient::clientID() +
                                      "&redirect_uri=http://localhost&state=" + *state);
    EXPECT_EQ(logins[0].header("X-Valid-Native-Login"), "1");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the address must begin with the login page, and its query may follow.
    EXPECT_EQ(webView().url().rfind(app.carrier().baseURL() + loginPagePath, 0), 0u);

    EXPECT_NE(logins[0].header("User-Agent").find(" Trakko/100 RavnorApp/RavnorApp"), std::string::npos);
    EXPECT_EQ(frontScreenName(), "RVNWelcomeViewController");
    EXPECT_TRUE(screen()->navigationController()->isNavigationBarHidden());
    EXPECT_FALSE(tabBarShown());
    EXPECT_EQ(platform::Application::sharedApplication().statusBarStyle(),
              platform::Application::StatusBarStyle::defaultStyle);
}

TEST_F(RVNConsignmentLoginTest, theLoaderCoversTheLoginPageUntilItHasLoaded) {
    ASSERT_TRUE(app.launch());
    auto& loader = RVNGlobalActivityIndicator::sharedLoader();
    EXPECT_EQ(loader.superview(), screen()->navigationController()->view());
    app.advance(1.0);
    // Hidden means an alpha of 0, and the covered view has to take touches again as well. A loader
    // that faded out without giving them back would leave the login form unusable.
    EXPECT_EQ(loader.alpha(), 0);
    EXPECT_TRUE(screen()->navigationController()->view()->isUserInteractionEnabled());
}

TEST_F(RVNConsignmentLoginTest, loginThroughTheFormStoresTheTokenAndShowsTheReceivedParcels) {
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(app.submitLogin("demo", "demo"));

    const auto exchanges = app.requests(tokenPath);
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].formValue("grant_type"), "authorization_code");
    const auto token = RVNOAuthTokenStore::oAuthToken();
    ASSERT_TRUE(token);
    EXPECT_TRUE(token->refreshToken);
    EXPECT_TRUE(RVNOAuthTokenStore::isUserLoggedIn());
    EXPECT_FALSE(firstTimeLoggedIn());
    EXPECT_FALSE(RVNOAuthClient::sharedClient().stateParameter()) << "the state is used once";
    EXPECT_TRUE(app.poolHasSessionCookie());

    EXPECT_EQ(webView().url(), receivePageAddress());
    const auto& scripts = app.page()->scripts();
    // The user script may stand anywhere among the scripts the page has run, while the viewport
    // script has to be the last of them.
    EXPECT_NE(std::find(scripts.begin(), scripts.end(), RVNTabWebView::viewportUserScript), scripts.end());
    EXPECT_EQ(scripts.back(), RVNTabWebView::viewportScript) << "run when the page has loaded";
    EXPECT_FALSE(screen()->navigationController()->isNavigationBarHidden());
    // The cast gives null for a missing button as well as for one of another class, so the
    // assertion after it covers both before the event name is read.
    auto* refresh = dynamic_cast<RVNCustomActionBarButtonItem*>(screen()->navigationItem().rightBarButtonItem().get());
    ASSERT_TRUE(refresh);
    EXPECT_EQ(refresh->callbackEvent(), "refresh");
    EXPECT_TRUE(tabBarShown());
    // The comparison covers order as well as content. Log-out shrinks this list to
    // "shortcut.signin" alone.
    EXPECT_EQ(shortcutTypes(),
              (std::vector<std::string>{"shortcut.find", "shortcut.sendpakke", "shortcut.scan", "shortcut.search"}));
    EXPECT_EQ(platform::Application::sharedApplication().statusBarStyle(),
              platform::Application::StatusBarStyle::lightContent);
}

TEST_F(RVNConsignmentLoginTest, theFirstLoginAsksForPushRegistrationOnceAndChecksTheGeofences) {
    const auto parts = countLaterParts();
    ASSERT_TRUE(app.launch());
    // The start may already have checked the geofences, so the login is measured against this
    // count and must add exactly one.
    const int checksBefore = parts->packageChecks;
    ASSERT_TRUE(app.submitLogin("demo", "demo"));
    EXPECT_EQ(parts->initialPushRegistrations, 1);
    EXPECT_EQ(parts->packageChecks, checksBefore + 1);

    // A second page load and a refresh event give the registration two more occasions to run. The
    // count has to stay at 1 through both.
    webView().reload();
    ASSERT_TRUE(app.settle());
    AppEvents::post(AppEvents::callbackEventForRefreshNotification);
    EXPECT_EQ(parts->initialPushRegistrations, 1) << "only the first login";
}

TEST_F(RVNConsignmentLoginTest, aRedirectWithAnotherStateOrNoneLogsOutAndExchangesNothing) {
    struct Case {
        const char* name;
        std::string query;
    };
    // One query carries a wrong value and the other no value at all. Both are turned away before
    // the code is used, which is why no token request may appear for either.
    const std::vector<Case> cases = {{"another state", "code=abc&state=12"}, {"no state", "code=abc"}};
    ASSERT_TRUE(app.launch());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one launch, so the requests of the round before are dropped first.
        // Otherwise the single log-out and login requests expected below would add up to two in
        // the second round.
        app.carrier().resetRequests();
        pageNavigates("http://localhost/?" + c.query);
        EXPECT_TRUE(app.requests(tokenPath).empty());
        EXPECT_FALSE(RVNOAuthTokenStore::oAuthToken());
        EXPECT_EQ(app.triggers("logout").size(), 1u);
        // The event has been counted, so the page's records are emptied here for the next round,
        // which again expects exactly one "logout".
        app.page()->clearRecords();

        app.advance(1.0);
        EXPECT_EQ(app.requests(logoutPath()).size(), 1u);
        EXPECT_EQ(app.requests(loginPagePath).size(), 1u) << "the log-out answer leads back to the login page";
        EXPECT_EQ(webView().url().rfind(app.carrier().baseURL() + loginPagePath, 0), 0u);
    }
}

// The redirect uses the state up: the login page comes again with a new one, so the next
// login on it is not taken for a forged answer.
TEST_F(RVNConsignmentLoginTest, aFailedCodeExchangeShowsTheLoginPageAgainWithANewStateAndTheNextLoginWorks) {
    ASSERT_TRUE(app.launch());
    // This is a copy, not a reference: the failed exchange replaces the client's state, and the
    // old value is still needed for the comparison below.
    const auto state = RVNOAuthClient::sharedClient().stateParameter();
    ASSERT_TRUE(state);
    app.carrier().resetRequests();
    // The state is the right one and only the code is unknown, so the redirect passes the state
    // check and the failure comes from the token exchange itself.
    pageNavigates("http://localhost/?code=unknown-code&state=" + *state);

    EXPECT_EQ(app.requests(tokenPath).size(), 1u);
    EXPECT_FALSE(RVNOAuthTokenStore::oAuthToken());
    EXPECT_FALSE(RVNOAuthTokenStore::isUserLoggedIn());
    EXPECT_FALSE(screen()->navigationController()->isNavigationBarHidden());
    // A refused code is handled differently from a wrong state: the login page is requested again
    // directly, without passing through the log-out page.
    EXPECT_TRUE(app.requests(logoutPath()).empty());
    const auto renewed = RVNOAuthClient::sharedClient().stateParameter();
    ASSERT_TRUE(renewed);
    EXPECT_NE(*renewed, *state);
    const auto logins = app.requests(loginPagePath);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].queryValue("state"), *renewed);
    // The last entry of the chain is the screen on top, so the alert has to be the one the user
    // sees, not one hidden below another screen.
    const auto chain = app.presented();
    ASSERT_FALSE(chain.empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::AlertController>(chain.back())) << "the user is told";

    // The alert goes first and the app settles before the form is sent, so the second login runs
    // on the renewed login page with its new state.
    chain.back()->dismissViewControllerAnimated(false);
    ASSERT_TRUE(app.settle());
    ASSERT_TRUE(app.submitLogin("demo", "demo"));
    EXPECT_TRUE(RVNOAuthTokenStore::oAuthToken());
    EXPECT_TRUE(RVNOAuthTokenStore::isUserLoggedIn());
    EXPECT_TRUE(app.requests(logoutPath()).empty()) << "not taken for a wrong state";
}

TEST_F(RVNConsignmentLoginTest, logOutRemovesTokensUnregistersPushThenShowsWelcomeLogsOutAndReturnsToLogin) {
    launchLoggedIn();
    SettingsStore::rvn_setDeviceToken("a1b2c3d4");  // after the login's own registration
    // What has been recorded so far belongs to the launch and login. With it cleared, the counts
    // and the order of requests below describe the log-out alone.
    app.carrier().resetRequests();
    app.page()->clearRecords();

    AppEvents::post(AppEvents::logoutNotification);
    // Nothing has settled and the clock has not moved yet, so the checks from here to the front
    // screen's name cover what the post does before it returns. The welcome screen is not part of
    // that and comes with the delayed step.
    EXPECT_FALSE(RVNOAuthTokenStore::oAuthToken()) << "tokens go first";
    EXPECT_FALSE(RVNOAuthTokenStore::isUserLoggedIn());
    EXPECT_TRUE(firstTimeLoggedIn());
    EXPECT_EQ(shortcutTypes(), std::vector<std::string>{"shortcut.signin"});
    EXPECT_EQ(app.triggers("logout").size(), 1u);
    EXPECT_EQ(app.tabs()->selectedIndex(), 0u);
    EXPECT_NE(frontScreenName(), "RVNWelcomeViewController");

    ASSERT_TRUE(app.settle());
    const auto unregistrations = app.requests(unregisterPath);
    ASSERT_EQ(unregistrations.size(), 1u);
    EXPECT_EQ(unregistrations[0].formValue("deviceId"), "a1b2c3d4");
    // The store is already empty by now, yet the request still has a Bearer header, so the
    // unregistration can't rely on reading the token after its removal. Only the prefix is
    // compared, not the token itself.
    EXPECT_EQ(unregistrations[0].header("Authorization").rfind("Bearer ", 0), 0u);
    EXPECT_TRUE(app.requests(logoutPath()).empty()) << "the log-out page waits a second";

    app.advance(1.0);
    EXPECT_EQ(frontScreenName(), "RVNWelcomeViewController");
    // The positions in the request log turn the order into numbers: push unregistration first,
    // then the log-out page, then the login page that its answer leads to.
    EXPECT_LT(firstRequestIndex(unregisterPath), firstRequestIndex(logoutPath()));
    EXPECT_LT(firstRequestIndex(logoutPath()), firstRequestIndex(loginPagePath));
    EXPECT_EQ(app.requests(loginPagePath).size(), 1u);
    EXPECT_EQ(webView().url().rfind(app.carrier().baseURL() + loginPagePath, 0), 0u);
    EXPECT_TRUE(screen()->navigationController()->isNavigationBarHidden());
    EXPECT_FALSE(tabBarShown());
    EXPECT_FALSE(app.poolHasSessionCookie()) << "the identity service ended the session";
}

TEST_F(RVNConsignmentLoginTest, logOutPostedTwiceRunsTwiceAndUnregistersOnce) {
    const auto parts = countLaterParts();
    SettingsStore::rvn_setDeviceToken("a1b2c3d4");
    launchLoggedIn();
    app.carrier().resetRequests();
    app.page()->clearRecords();

    AppEvents::post(AppEvents::logoutNotification);
    AppEvents::post(AppEvents::logoutNotification);
    // Both posts happen at the same clock time, so this one second brings the delayed step of each
    // to its end.
    app.advance(1.0);

    // Only the unregistration is held to one request. The page's "logout" event and the stop of
    // monitoring follow each post, which gives 1, 2 and 2.
    EXPECT_EQ(app.requests(unregisterPath).size(), 1u);
    EXPECT_EQ(app.triggers("logout").size(), 2u);
    EXPECT_EQ(parts->monitoringStops, 2);
    EXPECT_FALSE(RVNOAuthTokenStore::oAuthToken());
    EXPECT_FALSE(RVNOAuthTokenStore::isUserLoggedIn());
    EXPECT_EQ(shortcutTypes(), std::vector<std::string>{"shortcut.signin"});
    EXPECT_EQ(webView().url().rfind(app.carrier().baseURL() + loginPagePath, 0), 0u);
}

TEST_F(RVNConsignmentLoginTest, logOutWithoutADeviceTokenRemovesTheTokenAtOnceAndMakesNoPushCall) {
    launchLoggedIn();
    SettingsStore::rvn_setDeviceToken(std::nullopt);  // as when the login's registration failed
    app.carrier().resetRequests();

    AppEvents::post(AppEvents::logoutNotification);
    // Checked before the clock moves: with no device to unregister, the token's removal must not
    // wait for a call that never comes.
    EXPECT_FALSE(RVNOAuthTokenStore::oAuthToken());
    app.advance(1.0);
    EXPECT_TRUE(app.requests(unregisterPath).empty());
    // The missing push call must not hold up the rest, so the log-out page is still requested
    // after its second.
    EXPECT_EQ(app.requests(logoutPath()).size(), 1u);
}

TEST_F(RVNConsignmentLoginTest, logOutPopsEveryTabToItsRootAndSelectsTheFirst) {
    launchLoggedIn();
    auto tabs = app.tabs();
    // Index 2 is the third tab. A missing tab makes at() throw, and a tab of another kind makes
    // the cast null, so both end the test before the push.
    auto finder = std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers().at(2));
    ASSERT_TRUE(finder);
    // The extra screen goes on a tab other than the first, and that tab is then selected. This
    // makes both effects visible: its stack must shrink to the root, and the selection must go
    // from 2 to 0.
    finder->pushViewController(std::make_shared<platform::ViewController>(), false);
    tabs->setSelectedIndex(2);

    AppEvents::post(AppEvents::logoutNotification);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(finder->viewControllers().size(), 1u);
}

TEST_F(RVNConsignmentLoginTest, aRelaunchWithAStoredTokenStartsLoggedIn) {
    launchLoggedIn();
    // The stored token is enough by itself: the app goes straight to the list page, and the login
    // page is not even requested on the way.
    EXPECT_TRUE(app.requests(loginPagePath).empty());
    EXPECT_EQ(webView().url(), receivePageAddress());
    EXPECT_TRUE(app.presented().empty()) << "no welcome screens once logged in";
    EXPECT_FALSE(firstTimeLoggedIn());
    EXPECT_TRUE(tabBarShown());
}

}  // namespace
}  // namespace consignment_test
