// Every navigation of the received-parcels page is answered once, by the first rule that
// applies: blank pages, the login's local addresses, the bridge, intercepted addresses, links
// for the system browser, then the bridge's answer.
#include "RVNConsignmentTest.h"

#include "app/LocalizedText.h"
#include "auth/RVNOAuthClient.h"
#include "auth/RVNOAuthTokenStore.h"
#include "auth/SessionCookie.h"
#include "platform/Application.h"
#include "platform/outside/HeadlessExternalOpener.h"
#include "platform/screen/Storyboard.h"
#include "web/RVNConsignmentViewController+SegueDestinations.h"
#include "web/RVNConsignmentViewController+Storyboard.h"

namespace consignment_test {
namespace {

// The intercepted-page screen as the storyboard makes it.
class TestInterceptScreen : public platform::ViewController, public RVNInterceptURLDestination {
public:
    std::string className() const override { return "TestInterceptScreen"; }
    // Keeps the address it is handed, so that a test can compare it with the one that was tapped.
    void setInterceptURL(const std::string& interceptURL) override { url = interceptURL; }
    std::string url;
};

// Each test begins logged in, with the list page loaded, and then sends one or more navigations
// through the page. The outcome is read from the web view's address, the debug lines, the requests
// and what was presented.
class RVNConsignmentNavigationPolicyTest : public RVNConsignmentTest {
protected:
    void SetUp() override {
        launchLoggedIn();
        // Navigations during the launch write debug lines too. Without this the tests that expect
        // exactly two lines would count those as well.
        app.clearDebugLines();
    }

    std::string address(const std::string& path) const { return app.carrier().baseURL() + path; }
    // Not part of SetUp, because one test needs a scene that makes no screen in its place.
    void registerInterceptScene() {
        app.trakkoStoryboard()->addScene(ConsignmentScenes::interceptURLScene,
                                         [] { return std::make_shared<TestInterceptScreen>(); });
    }
    // Looks only at the topmost presented screen and gives null when there is none or when it is
    // of another class.
    std::shared_ptr<TestInterceptScreen> presentedIntercept() const {
        const auto chain = app.presented();
        return chain.empty() ? nullptr : std::dynamic_pointer_cast<TestInterceptScreen>(chain.back());
    }
    // The cast is to a reference, so it throws if another kind of opener is installed. A wrong
    // set-up therefore fails loudly instead of looking like nothing was opened.
    const std::vector<std::string>& openedExternally() const {
        return dynamic_cast<platform::HeadlessExternalOpener&>(platform::Application::sharedApplication().externalOpener())
            .openedURLs();
    }
};

TEST_F(RVNConsignmentNavigationPolicyTest, anAddressContainingAboutBlankLoadsWithoutAnyOtherCheck) {
    // The blank marker stands only in the query, and the same address is also registered for
    // interception. That it loads shows two things: any part of the address can match, and this
    // rule comes before interception.
    const std::string blankInQuery = address("/sporing/receive.html?next=about:blank");
    screen()->setInterceptURLs({blankInQuery});
    pageNavigates(blankInQuery, platform::NavigationType::linkActivated);

    EXPECT_EQ(webView().url(), blankInQuery);
    EXPECT_FALSE(screen()->currentTappedInterceptURL()) << "not treated as intercepted";
    EXPECT_TRUE(debugLinesContaining("CONS Load Url").empty()) << "allowed before the later rules";
}

TEST_F(RVNConsignmentNavigationPolicyTest, theLoggedOutAnswerRenewsTheStateAndLoadsTheLoginPage) {
    // A known value makes the renewal visible as a change. The login request must then carry the
    // new value, or the redirect that answers it would fail the state check.
    RVNOAuthClient::sharedClient().setStateParameter("1234");
    pageNavigates("http://localhost/loggedout");

    const auto& state = RVNOAuthClient::sharedClient().stateParameter();
    ASSERT_TRUE(state);
    EXPECT_NE(*state, "1234");
    const auto logins = app.requests(loginPagePath);
    // The app started with a stored token and so had not asked for the login page. The single
    // request can only come from the logged-out answer.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].queryValue("state"), *state);
    EXPECT_TRUE(RVNOAuthTokenStore::oAuthToken()) << "no log-out: the logged-out answer only leads to the login";
}

TEST_F(RVNConsignmentNavigationPolicyTest, aBridgeAddressIsHandledAndCancelled) {
    const std::string before = webView().url();
    ASSERT_TRUE(app.page()->sendEvent(7, "unknownEvent"));
    ASSERT_TRUE(app.settle());

    EXPECT_EQ(webView().url(), before);
    const auto decisions = debugLinesContaining("CONS ");
    // One navigation writes two lines, first the address and then the decision. Exactly two also
    // shows that it was answered only once.
    ASSERT_EQ(decisions.size(), 2u);
    EXPECT_NE(decisions[0].find("CONS Load Url jockey://event/"), std::string::npos);
    EXPECT_NE(decisions[1].find("WKNavigationActionPolicyCancel"), std::string::npos);
}

TEST_F(RVNConsignmentNavigationPolicyTest, anOrdinaryAddressIsLoggedAndAllowed) {
    const std::string detail = address("/sporing/receive/packages/70702005551234567.html");
    pageNavigates(detail, platform::NavigationType::linkActivated);

    EXPECT_EQ(webView().url(), detail);
    const auto decisions = debugLinesContaining("CONS ");
    ASSERT_EQ(decisions.size(), 2u);
    EXPECT_NE(decisions[0].find("CONS Load Url " + detail), std::string::npos);
    EXPECT_NE(decisions[1].find("WKNavigationActionPolicyAllow"), std::string::npos);
}

TEST_F(RVNConsignmentNavigationPolicyTest, anInterceptedAddressStartsTheSessionThenOpensItsScreen) {
    registerInterceptScene();
    const std::string intercepted = address("/sporing/customer-service.html");
    screen()->setInterceptURLs({intercepted});
    const std::string before = webView().url();
    pageNavigates(intercepted, platform::NavigationType::linkActivated);

    EXPECT_EQ(webView().url(), before) << "cancelled";
    EXPECT_EQ(app.requests(cookieTokensPath).size(), 1u) << "no session cookie yet: the session starts first";
    EXPECT_TRUE(rvn_hasSessionCookie());
    auto shown = presentedIntercept();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->url, intercepted);
    EXPECT_FALSE(screen()->currentTappedInterceptURL()) << "handed over";

    // With the first screen gone and time for it to leave, a screen found afterwards must come
    // from the second navigation. The cookie is there by then, so the count of token requests
    // stays at 1.
    shown->dismissViewControllerAnimated(false);
    app.advance(0.5);
    pageNavigates(intercepted, platform::NavigationType::linkActivated);
    EXPECT_EQ(app.requests(cookieTokensPath).size(), 1u) << "with the cookie the screen opens at once";
    ASSERT_TRUE(presentedIntercept());
}

TEST_F(RVNConsignmentNavigationPolicyTest, anInterceptedAddressWithoutItsScreenOnlyCancels) {
    // A scene that makes no screen, as in a build without the intercepted pages.
    app.trakkoStoryboard()->addScene(ConsignmentScenes::interceptURLScene, [] { return nullptr; });
    const std::string intercepted = address("/sporing/customer-service.html");
    screen()->setInterceptURLs({intercepted});
    const std::string before = webView().url();
    pageNavigates(intercepted, platform::NavigationType::linkActivated);

    EXPECT_EQ(webView().url(), before);
    EXPECT_TRUE(app.presented().empty());
    // No screen took the address over, so it stays on the controller. Where the screen does open,
    // this value is empty afterwards.
    EXPECT_EQ(screen()->currentTappedInterceptURL(), intercepted);
}

TEST_F(RVNConsignmentNavigationPolicyTest, anExternalLinkAsksFirstAndItsSecondButtonOpensItInTheBrowser) {
    const std::string external = address("/sporing/customer-service.html?target=external");
    const std::string before = webView().url();
    pageNavigates(external, platform::NavigationType::linkActivated);

    EXPECT_EQ(webView().url(), before);
    ASSERT_EQ(app.alertViews().size(), 1u);
    auto alert = app.alertViews().front();
    EXPECT_EQ(alert->title(), localizedString("ALERT_OPEN_URL_IN_SAFARI"));
    EXPECT_EQ(alert->message(), "");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), localizedString("ALERT_OPEN_URL_IN_SAFARI_BUTTON_1_TEXT"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), localizedString("ALERT_OPEN_URL_IN_SAFARI_BUTTON_2_TEXT"));
    // The user's answer comes later than the navigation, so the address has to be kept while the
    // alert is up. Button 1 opens this address, and button 0 opens nothing.
    EXPECT_EQ(screen()->currentTappedInterceptPushURL(), external);

    ASSERT_TRUE(alert->tapButtonAtIndex(1));
    EXPECT_EQ(openedExternally(), std::vector<std::string>{external});
}

TEST_F(RVNConsignmentNavigationPolicyTest, theExternalLinkAlertsCancelButtonOpensNothing) {
    pageNavigates(address("/sporing/customer-service.html?target=external"), platform::NavigationType::linkActivated);
    ASSERT_EQ(app.alertViews().size(), 1u);
    // The tap itself has to succeed; an empty list after a tap that never happened would prove
    // nothing.
    ASSERT_TRUE(app.alertViews().front()->tapButtonAtIndex(0));
    EXPECT_TRUE(openedExternally().empty());
}

TEST_F(RVNConsignmentNavigationPolicyTest, anExternalTargetIsOnlyOfferedForLinks) {
    const std::string external = address("/sporing/customer-service.html?target=external");
    // The address is the same as in the alert's test and only the navigation type differs. The
    // query alone must not decide, so the page loads inside the app and no question is asked.
    pageNavigates(external, platform::NavigationType::other);
    EXPECT_EQ(webView().url(), external);
    EXPECT_TRUE(app.alertViews().empty());
}

}  // namespace
}  // namespace consignment_test
