// The application events the received-parcels screen follows, and the native features the
// page's bridge events open.
#include "RVNConsignmentTest.h"

#include "app/AppEvents.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthClient.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/Storyboard.h"
#include "platform/screen/TabBarController.h"
#include "web/RVNConsignmentViewController+SegueDestinations.h"
#include "web/RVNConsignmentViewController+Storyboard.h"

namespace consignment_test {
namespace {

// Stands in for the map screen and keeps the values handed to it. It implements the destination
// interface because that is how the map event passes on the pickup point.
class TestMapScreen : public platform::ViewController, public RVNPickupPointOnMapDestination {
public:
    std::string className() const override { return "TestMapScreen"; }
    void setPickupPointID(const std::string& id) override { pickupPointID = id; }
    void setCountryCodeForPickupPoint(const std::string& code) override { countryCode = code; }
    std::string pickupPointID;
    std::string countryCode;
};

// The counterpart for sharing: it records the parcel it was given, so a test can read it back from
// the presented stack.
class TestShareScreen : public platform::ViewController, public RVNConsignmentSharerDestination {
public:
    std::string className() const override { return "TestShareScreen"; }
    void setConsignmentSharerForConsignmentID(const std::string& id) override { consignmentID = id; }
    std::string consignmentID;
};

class RVNConsignmentApplicationEventsTest : public RVNConsignmentTest {
protected:
    // Signing in produces scripts and requests of its own. They are cleared afterwards, so each
    // test counts only what its own events cause.
    void SetUp() override {
        launchLoggedIn();
        app.page()->clearRecords();
        app.carrier().resetRequests();
    }
    // An index past the last tab throws, and a tab that is not a navigation controller gives null.
    std::shared_ptr<platform::NavigationController> tab(std::size_t index) const {
        return std::dynamic_pointer_cast<platform::NavigationController>(app.tabs()->viewControllers().at(index));
    }
    // The scene builds a plain screen whose title serves as the marker the tests look for.
    void registerScanner() {
        auto scanner = std::make_shared<platform::Storyboard>(RVNConsignmentViewController::phoneScannerStoryboard);
        scanner->addScene(RVNConsignmentViewController::phoneScannerScene, [] {
            auto screen = std::make_shared<platform::ViewController>();
            screen->setTitle("scanner");
            return screen;
        });
        platform::ScreenEnvironment::current().registerStoryboard(scanner);
    }
    // The last screen in the presented chain is the one on top; null means nothing is presented.
    std::shared_ptr<platform::ViewController> front() const {
        const auto chain = app.presented();
        return chain.empty() ? nullptr : chain.back();
    }
};

TEST_F(RVNConsignmentApplicationEventsTest, aScanSearchesOnlyWhileTheFirstTabIsSelected) {
    const nlohmann::json scanned = {{"packageID", "CV123456789NO"}};
    AppEvents::post(AppEvents::barcodeScanNotification, nullptr, scanned);
    // Switched before anything settles, yet the first scan still leads to a search. The selected
    // tab is therefore judged when the event arrives, not when the script is delivered.
    app.tabs()->setSelectedIndex(1);
    AppEvents::post(AppEvents::barcodeScanNotification, nullptr, scanned);
    ASSERT_TRUE(app.settle());

    const auto searches = app.triggers("search");
    ASSERT_EQ(searches.size(), 1u);
    // The scanned packageID reaches the page under the key q.
    EXPECT_EQ(searches[0].payload, (nlohmann::json{{"q", "CV123456789NO"}}));
}

TEST_F(RVNConsignmentApplicationEventsTest, theSearchQuickActionSearchesOnceHoweverOftenTheScreenAppeared) {
    // Leaves the first tab and returns three times. If every appearance added another observer,
    // the single event below would cause several searches.
    for (int i = 0; i < 3; ++i) {
        app.tabs()->setSelectedIndex(2);
        app.tabs()->setSelectedIndex(0);
    }
    AppEvents::post(AppEvents::searchPackageFromQuickActionNotification);
    ASSERT_TRUE(app.settle());
    const auto searches = app.triggers("search");
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].payload, nlohmann::json::object());
}

// A pushed parcel must not pull the user away from a screen opened further down in another tab.
// Once that tab is back at its root, the same event selects the first tab and opens the parcel.
TEST_F(RVNConsignmentApplicationEventsTest, aPushedParcelIsIgnoredWhileAnotherTabIsDeep) {
    app.tabs()->setSelectedIndex(2);
    tab(2)->pushViewController(std::make_shared<platform::ViewController>(), false);
    AppEvents::post(AppEvents::openPackageFromRemoteNotification, nullptr, {{"packageID", "LA123456785NO"}});
    ASSERT_TRUE(app.settle());
    EXPECT_TRUE(app.triggers("openPackage").empty());
    EXPECT_EQ(app.tabs()->selectedIndex(), 2u);

    tab(2)->popToRootViewControllerAnimated(false);
    AppEvents::post(AppEvents::openPackageFromRemoteNotification, nullptr, {{"packageID", "LA123456785NO"}});
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(app.tabs()->selectedIndex(), 0u);
    const auto opened = app.triggers("openPackage");
    ASSERT_EQ(opened.size(), 1u);
    // The key changes on the way: the event says packageID, the page expects packageId.
    EXPECT_EQ(opened[0].payload, (nlohmann::json{{"packageId", "LA123456785NO"}}));
}

TEST_F(RVNConsignmentApplicationEventsTest, pageEventsBecomeTheirBridgeMessages) {
    struct Case {
        const char* event;
        const char* message;
        nlohmann::json payload;
    };
    const std::vector<Case> cases = {
        {AppEvents::refreshJSONContentNotification, "refreshPackages", nlohmann::json::object()},
        {AppEvents::updatePageNotification, "updatePage", {{"page", "receive"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // Each pass starts from empty records, so a message from the previous event cannot satisfy
        // this one.
        app.page()->clearRecords();
        AppEvents::post(c.event);
        ASSERT_TRUE(app.settle());
        const auto sent = app.triggers(c.message);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].payload, c.payload);
    }
}

TEST_F(RVNConsignmentApplicationEventsTest, theRegisterButtonClicksThePagesRegisterLink) {
    AppEvents::post(AppEvents::loginNotification);
    ASSERT_TRUE(app.settle());
    const auto& scripts = app.page()->scripts();
    // A plain script with no bridge message around it, so it is looked up among the page's scripts
    // instead of its triggers.
    EXPECT_NE(std::find(scripts.begin(), scripts.end(), "$('.js-register-link').click()"), scripts.end());
}

TEST_F(RVNConsignmentApplicationEventsTest, retryRenewsTheStateAndLoadsTheLoginPage) {
    // A known old value, so the login request can be shown to carry a different one. That value
    // must also match what the client now holds, or the answer to the login could not be matched
    // with it.
    RVNOAuthClient::sharedClient().setStateParameter("77");
    AppEvents::post(AppEvents::retryNotification);
    ASSERT_TRUE(app.settle());
    const auto logins = app.requests(loginPagePath);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_NE(logins[0].queryValue("state"), "77");
    EXPECT_EQ(logins[0].queryValue("state"), RVNOAuthClient::sharedClient().stateParameter().value_or(""));
}

TEST_F(RVNConsignmentApplicationEventsTest, theRefreshCallbackMarksTheUserLoggedInAndReloadsFiveSecondsLater) {
    // Both the setting and the token are cleared, so the logged-in state checked below can only
    // come from the event.
    SettingsStore::setIsUserLoggedIn(false);
    RVNOAuthTokenStore::setOauthToken(std::nullopt);
    AppEvents::post(AppEvents::callbackEventForRefreshNotification);
    // Checked before time moves on: the state changes at once, while the page load waits.
    EXPECT_TRUE(RVNOAuthTokenStore::isUserLoggedIn());
    app.advance(4.9);
    EXPECT_TRUE(app.requests(receivePagePath).empty());
    // Total time is now 5.1 seconds, just past the delay; at 4.9 there was no request yet.
    app.advance(0.2);
    EXPECT_EQ(app.requests(receivePagePath).size(), 1u);
}

TEST_F(RVNConsignmentApplicationEventsTest, theScanQuickActionAndThePagesScanPresentTheScanner) {
    registerScanner();
    AppEvents::post(AppEvents::showBarcodeScannerFromQuickActionNotification);
    app.advance(0.5);
    ASSERT_TRUE(front());
    EXPECT_EQ(front()->title(), "scanner");
    EXPECT_EQ(front()->modalTransitionStyle(), platform::ViewController::ModalTransitionStyle::coverVertical);
    // The first scanner has to be gone, otherwise the check after the page's event would find it
    // and pass without a new one.
    front()->dismissViewControllerAnimated(false);
    app.advance(0.5);
    ASSERT_FALSE(front());

    // The second way in: the page asks for the scanner through the bridge and must end up at the
    // same screen.
    ASSERT_TRUE(app.page()->sendEvent(3, "scan"));
    app.advance(0.5);
    ASSERT_TRUE(front());
    EXPECT_EQ(front()->title(), "scanner");
    EXPECT_TRUE(app.page()->triggerCallbacks().empty()) << "the page gets no confirmation";
}

TEST_F(RVNConsignmentApplicationEventsTest, withoutAScannerScreenTheScanDoesNothing) {
    // A scanner storyboard without the scanner's scene.
    platform::ScreenEnvironment::current().registerStoryboard(
        std::make_shared<platform::Storyboard>(RVNConsignmentViewController::phoneScannerStoryboard));
    // With the storyboard registered but its scene absent, the lookup finds no screen, and the
    // event must end there without presenting anything.
    AppEvents::post(AppEvents::showBarcodeScannerFromQuickActionNotification);
    app.advance(0.5);
    EXPECT_FALSE(front());
}

TEST_F(RVNConsignmentApplicationEventsTest, thePagesMapEventOpensThePickupPointOnTheMap) {
    // The scene must exist before the event arrives, because the screen is created from it on
    // demand.
    app.trakkoStoryboard()->addScene(ConsignmentScenes::pickupPointOnMapScene,
                                     [] { return std::make_shared<TestMapScreen>(); });
    ASSERT_TRUE(app.page()->sendEvent(4, "map", {{"unitNumber", "100001"}, {"countryCode", "NO"}}));
    app.advance(0.5);
    // The map is pushed onto the first tab's own stack, not presented over it. The unitNumber from
    // the page becomes the pickup point's identifier.
    auto map = std::dynamic_pointer_cast<TestMapScreen>(tab(0)->topViewController());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->pickupPointID, "100001");
    EXPECT_EQ(map->countryCode, "NO");
    EXPECT_TRUE(map->hidesBottomBarWhenPushed());
}

TEST_F(RVNConsignmentApplicationEventsTest, thePagesShareEventOpensTheShareScreensForTheParcel) {
    // The scene delivers a navigation controller, so the parcel has to be passed on to the screen
    // inside it rather than to the scene's outer controller.
    app.trakkoStoryboard()->addScene(ConsignmentScenes::shareScene, [] {
        return std::make_shared<platform::NavigationController>(std::make_shared<TestShareScreen>());
    });
    ASSERT_TRUE(app.page()->sendEvent(5, "share", {{"packageId", "70702005551234567"}}));
    app.advance(0.5);
    auto stack = std::dynamic_pointer_cast<platform::NavigationController>(front());
    ASSERT_TRUE(stack);
    auto share = std::dynamic_pointer_cast<TestShareScreen>(stack->topViewController());
    ASSERT_TRUE(share);
    EXPECT_EQ(share->consignmentID, "70702005551234567");
}

TEST_F(RVNConsignmentApplicationEventsTest, signInDismissesTheWelcomeScreens) {
    SettingsStore::rvn_setDeviceToken(std::nullopt);
    AppEvents::post(AppEvents::logoutNotification);
    // Signing out brings up the welcome screens only after some time, so the clock moves on before
    // the front screen is read.
    app.advance(1.5);
    ASSERT_EQ(frontScreenName(), "RVNWelcomeViewController");
    AppEvents::post(AppEvents::signinNotification);
    app.advance(0.5);
    // The whole presented chain must be gone, not just its top screen.
    EXPECT_TRUE(app.presented().empty());
}

}  // namespace
}  // namespace consignment_test
