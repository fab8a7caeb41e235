/*
 * Checks the analytics functions against the headless back end, which keeps each hit for
 * inspection. Keys are turned into texts through a table, the texts travel as category, action and
 * label, and events() joins these with slashes for comparison. Geofencing events also leave a flag
 * in the settings, and screen views leave a name on the tracker, so the order of calls matters in
 * those tests. The last test does without the fixture, because it needs a run with no tracker.
 */
#include "app/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/AnalyticsKeys.h"
#include "app/AppShellTestSupport.h"
#include "app/RVNTrackedViewController.h"
#include "app/SettingsStore.h"
#include "platform/UserDefaults.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/Window.h"

namespace {

class AnalyticsEvents : public app_shell_test::AppShellTest {
protected:
    // Reports are dropped while there is no tracker, so one is made before each test body.
    void SetUp() override { outside().analytics().trackerWithTrackingId("UA-TEST"); }
};

TEST_F(AnalyticsEvents, keysAreLookedUpInTheAnalyticsTable) {
    EXPECT_EQ(rvn_analyticsStringForKey(AnalyticsKeys::menuCategory), "Meny");
    EXPECT_EQ(rvn_analyticsStringForKey(AnalyticsKeys::pickupPointDetailScreen), "Hentested detaljer");
    // An unknown key gives no value rather than an empty text or the key itself.
    EXPECT_EQ(rvn_analyticsStringForKey("NOT_A_KEY"), std::nullopt);
    // Texts of the default table are not analytics texts.
    EXPECT_EQ(rvn_analyticsStringForKey("LOGIN_TEXT"), std::nullopt);
}

// The list is kept by hand, so a new key is checked only once it is added here.
TEST_F(AnalyticsEvents, everyKeyHasItsText) {
    const char* keys[] = {
        AnalyticsKeys::menuCategory, AnalyticsKeys::pushCategory, AnalyticsKeys::scanCategory,
        AnalyticsKeys::quickActionCategory, AnalyticsKeys::mapCategory, AnalyticsKeys::pickupPointDetailCategory,
        AnalyticsKeys::sharingCategory, AnalyticsKeys::settingsCategory, AnalyticsKeys::geofencingCategory,
        AnalyticsKeys::ratingCategory, AnalyticsKeys::logout, AnalyticsKeys::feedbackSubmitted,
        AnalyticsKeys::pushMessage, AnalyticsKeys::pushMessageWhileOpen, AnalyticsKeys::barcodeRead,
        AnalyticsKeys::barcodeCloseNoScan, AnalyticsKeys::quickActionFindPickupPoint,
        AnalyticsKeys::quickActionSendPackage, AnalyticsKeys::quickActionScanBarcode,
        AnalyticsKeys::quickActionSearchPackage, AnalyticsKeys::quickActionSignIn, AnalyticsKeys::showMapPopup,
        AnalyticsKeys::showMapDetail, AnalyticsKeys::showListView, AnalyticsKeys::showMapView,
        AnalyticsKeys::userSearched, AnalyticsKeys::pickupPointMapDirection, AnalyticsKeys::sharingSms,
        AnalyticsKeys::sharingEmail, AnalyticsKeys::sharingApp, AnalyticsKeys::pushSettingOn,
        AnalyticsKeys::pushSettingOff, AnalyticsKeys::geofencingAllowed, AnalyticsKeys::geofencingNotAllowed,
        AnalyticsKeys::ratingDecline, AnalyticsKeys::ratingRate, AnalyticsKeys::ratingRemindLater,
        AnalyticsKeys::consignmentScreen, AnalyticsKeys::interceptURLScreen, AnalyticsKeys::profileScreen,
        AnalyticsKeys::feedbackScreen, AnalyticsKeys::consignmentOnMapScreen,
        AnalyticsKeys::nearestMapDropPointScreen, AnalyticsKeys::scanningScreen, AnalyticsKeys::geofencingScreen,
        AnalyticsKeys::sharingScreen, AnalyticsKeys::menuScreen,
    };
    for (const char* key : keys) {
        // A missing text and an empty one both fail; the first half of the condition guards the
        // access in the second. The key is printed, since the loop would not otherwise tell which
        // one failed.
        auto text = rvn_analyticsStringForKey(key);
        EXPECT_TRUE(text && !text->empty()) << key;
    }
}

// Each row calls one operation with an action key and a label, and expects the looked-up texts
// with the label unchanged. The quick action row, for instance, sends "Hurtighandling/Skann
// strekkode/", which ends in a slash because its label is empty. In the last row the unknown
// action key leaves the middle part empty, "Meny//label", and the event is still sent.
TEST_F(AnalyticsEvents, eachCategoryOperationSendsItsCategoryWithTheActionText) {
    using Operation = std::function<void(const std::string&, const std::string&)>;
    struct Case {
        Operation operation;
        const char* actionKey;
        const char* label;
        const char* expected;
    };
    const Case cases[] = {
        {rvn_trackMenuEventWithActionKey, AnalyticsKeys::feedbackSubmitted, "", "Meny/Tilbakemelding sendt/"},
        {rvn_trackPushEventWithActionKey, AnalyticsKeys::pushMessage, "", "Pushvarsel/Pushvarsel åpnet/"},
        {rvn_trackScanEventWithAction, AnalyticsKeys::barcodeRead, "Strekkode-lengde: 13",
         "Skanning/Strekkode lest/Strekkode-lengde: 13"},
        {rvn_trackQuickActionShortcutEventWithAction, AnalyticsKeys::quickActionScanBarcode, "",
         "Hurtighandling/Skann strekkode/"},
        {rvn_trackMapEventWithAction, AnalyticsKeys::showListView, "", "Kart/Vis liste/"},
        {rvn_trackMapEventWithAction, AnalyticsKeys::userSearched, "Oslo S", "Kart/Søk etter sted/Oslo S"},
        {rvn_trackPickupPointEventWithAction, AnalyticsKeys::pickupPointMapDirection, "Kiwi Grønland",
         "Hentested detaljer/Veibeskrivelse/Kiwi Grønland"},
        {rvn_trackSharingEventWithAction, AnalyticsKeys::sharingSms, "", "Deling/Delt på SMS/"},
        {rvn_trackSettingsEventWithAction, AnalyticsKeys::pushSettingOff, "", "Innstillinger/Pushvarsler av/"},
        {rvn_trackRatingEventWithAction, AnalyticsKeys::ratingShown, "", "Vurdering/Vurdering/"},
        {rvn_trackMenuEventWithActionKey, "NOT_A_KEY", "label", "Meny//label"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        c.operation(c.actionKey, c.label);
        expected.push_back(c.expected);
    }
    // One comparison of the whole list after the loop also catches an event sent twice, left out
    // or out of order.
    EXPECT_EQ(events(), expected);
    // Here the category is the key and the action is plain text: the unknown category turns empty,
    // while "action" arrives as written.
    rvn_trackCategoryWithKey("NOT_A_KEY", "action", "");
    EXPECT_EQ(events().back(), "/action/");
}

// Four calls give two events, because the first call for an action key stores a flag under that
// key and the repeat finds it set. The two keys have separate flags, so one does not silence the
// other.
TEST_F(AnalyticsEvents, geofencingEventsAreSentOncePerActionKey) {
    rvn_trackGeofencingEventWithAction(AnalyticsKeys::geofencingAllowed, "");
    rvn_trackGeofencingEventWithAction(AnalyticsKeys::geofencingAllowed, "");
    rvn_trackGeofencingEventWithAction(AnalyticsKeys::geofencingNotAllowed, "");
    rvn_trackGeofencingEventWithAction(AnalyticsKeys::geofencingNotAllowed, "");
    EXPECT_EQ(events(), (std::vector<std::string>{"Geofencing/Posisjon tillatt/", "Geofencing/Posisjon ikke tillatt/"}));
    EXPECT_EQ(SettingsStore::defaults().boolValue(AnalyticsKeys::geofencingAllowed), true);
    EXPECT_EQ(SettingsStore::defaults().boolValue(AnalyticsKeys::geofencingNotAllowed), true);
    // The flag is stored under the key and not under the looked-up text, so changing the wording
    // of the text does not send the event again.
    EXPECT_EQ(SettingsStore::defaults().boolValue("Posisjon tillatt"), std::nullopt);
}

TEST_F(AnalyticsEvents, aFlagStoredByAnEarlierRunSuppressesTheEvent) {
    // Setting the flag by hand puts the settings in the state that an earlier report would have
    // left.
    SettingsStore::setBool(AnalyticsKeys::geofencingNotAllowed, true);
    rvn_trackGeofencingEventWithAction(AnalyticsKeys::geofencingNotAllowed, "");
    EXPECT_TRUE(events().empty());
}

// The name stays on the tracker under "&cd" after the screen view is sent. The logout event names
// no screen itself, yet its fields carry "Hentested detaljer".
TEST_F(AnalyticsEvents, aScreenViewSetsTheScreenNameThatLaterHitsCarry) {
    rvn_trackScreenWithKey(AnalyticsKeys::pickupPointDetailScreen);
    rvn_trackMenuEventWithActionKey(AnalyticsKeys::logout, "");
    const auto& hits = analytics().hits();
    // Asserted, not expected, because the lines below index both hits.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].kind, platform::AnalyticsHit::Kind::screenView);
    EXPECT_EQ(hits[0].screenName(), "Hentested detaljer");
    EXPECT_EQ(hits[1].fields.at("&cd"), "Hentested detaljer");
    EXPECT_EQ(outside().analytics().defaultTracker()->get("&cd"), "Hentested detaljer");
}

// The screen appears once when the window is shown and again when the pushed screen is popped,
// which makes two views. A report tied to loading the screen would give only one.
TEST_F(AnalyticsEvents, aTrackedScreenReportsEachTimeItAppears) {
    auto screen = std::make_shared<RVNTrackedViewController>();
    screen->rvn_setAnalyticsScreenNameWithKey(AnalyticsKeys::scanningScreen);
    EXPECT_EQ(screen->screenName(), "Skanner");
    auto other = std::make_shared<platform::ViewController>();
    auto stack = std::make_shared<platform::NavigationController>(screen);
    platform::Window window({320, 568});
    window.setRootViewController(stack);
    window.makeKeyAndVisible();
    // Due work is run here, so that the first appearance is dealt with before the other screen
    // covers this one.
    queue().runDue();
    stack->pushViewController(other, false);
    stack->popViewControllerAnimated(false);
    queue().runDue();

    int views = 0;
    for (const auto& hit : analytics().hits()) {
        // Only hits for this screen count, so views of other screens would not disturb the number.
        if (hit.kind == platform::AnalyticsHit::Kind::screenView && hit.screenName() == "Skanner") ++views;
    }
    EXPECT_EQ(views, 2);
}

// A plain TEST, since the fixture's SetUp would create the very tracker that must be absent. Both
// a screen view and an event are tried, and neither may leave a hit or be kept for later.
TEST(AnalyticsWithoutTracker, reportingBeforeLaunchIsDropped) {
    testing_support::TestEnvironment test;
    rvn_trackScreenWithKey(AnalyticsKeys::menuScreen);
    rvn_trackGeofencingEventWithAction(AnalyticsKeys::geofencingAllowed, "");
    EXPECT_TRUE(platform::OutsidePackages::current().headlessAnalytics()->hits().empty());
}

}  // namespace
