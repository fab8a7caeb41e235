// The geofencing manager against the carrier sandbox's geofence list and validity check.
#include "notifications/GeofencingManager.h"

#include <gtest/gtest.h>

#include "app/AppConfig.h"
#include "app/BuildSettings.h"
#include "app/SettingsStore.h"
#include "notifications/GeofencingPackage.h"
#include "platform/Bundle.h"
#include "platform/Device.h"
#include "platform/UserDefaults.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/notifications/NotificationAuthorization.h"
#include "platform/location/RegionMonitor.h"
#include "platform/location/AuthorizationStatus.h"
#include "platform/permission/PermissionCenter.h"
#include "support/AppTestHarness.h"
#include "support/LoopbackServer.h"

namespace {

using platform::BackgroundFetchResult;
using Status = platform::AuthorizationStatus;

constexpr const char* listPath = "/api/receive/locations/list.json";

// Counts the questions and keeps the callback instead of calling it, so a test decides when the
// user answers and can look at the state before that. A new question replaces the kept callback.
struct AskingDelegate : GeofencingManagerDelegate {
    int asked = 0;
    std::function<void(bool)> answer;
    void geofencingManagerRequiresAuthorization(GeofencingManager*, std::function<void(bool)> didAuthorize) override {
        ++asked;
        answer = std::move(didAuthorize);
    }
};

struct GeofencingManagerTest : ::testing::Test {
    testing_support::AppTestHarness app;
    std::vector<BackgroundFetchResult> results;

    void SetUp() override {
        // Permission for notifications is settled before each test, which leaves location
        // permission as the one the tests vary.
        platform::NotificationAuthorization::current().answer(platform::NotificationAuthorization::State::granted);
        ASSERT_TRUE(app.storeLoggedInUser());
    }
    void authorize(Status status) {
        platform::PermissionCenter::current().answer(platform::locationPermissionKind, platform::authorizationStatusName(status));
    }
    GeofencingManager& manager() { return GeofencingManager::sharedManager(); }
    // The result arrives through a callback while the app settles, so results is complete only
    // after this returns. It gathers the outcomes of all updates in a test: look at the last one,
    // or clear it first.
    void update() {
        manager().checkForUpdatesOnGeofencingPackages([this](BackgroundFetchResult r) { results.push_back(r); });
        ASSERT_TRUE(app.settle());
    }
    std::vector<std::string> monitored() {
        std::vector<std::string> identifiers;
        for (const auto& region : platform::RegionMonitor::current().monitoredRegions()) identifiers.push_back(region.identifier);
        return identifiers;
    }
    // No archive and an empty archive both give an empty list here. A test that must tell them
    // apart has to ask GeofencingPackage directly.
    std::vector<std::string> archived() {
        std::vector<std::string> identifiers;
        for (const auto& p : GeofencingPackage::allStoredGeofencingPackages().value_or(std::vector<GeofencingPackage>{})) {
            identifiers.push_back(p.locationId());
        }
        return identifiers;
    }
};

void useBrand(platform::Environment& environment, const char* configFile) {
    // The configuration is read again after the override, because changing the bundle's entry does
    // not by itself refresh the values already read.
    environment.bundle().setInfoDictionaryOverride(BuildSettings::configFilename, configFile);
    AppConfig::currentConfig().readConfig();
}

TEST_F(GeofencingManagerTest, onATabletInTheSisterBrandOrWithAccessDeniedAnUpdateAsksNothingChangesNothingAndEndsWithNoData) {
    struct Setup {
        const char* what;
        std::function<void(testing_support::AppTestHarness&)> apply;
    };
    authorize(Status::authorizedAlways);
    ASSERT_TRUE(app.launch());
    ASSERT_TRUE(app.settle());
    const auto before = monitored();
    // Guards the comparisons below: with nothing monitored, "unchanged" would prove nothing.
    ASSERT_FALSE(before.empty());
    // Launching may have fetched the list already, so the count starts again from zero before the
    // updates under test.
    app.carrier().resetRequests();
    // The setups act on the same app one after another, so each must undo the one before. The
    // second puts the idiom back to phone and the third puts the brand back, which leaves one
    // reason for refusal in each round.
    const Setup setups[] = {
        {"tablet", [](auto& a) { a.environment().device().setUserInterfaceIdiom(platform::UserInterfaceIdiom::pad); }},
        {"sister brand on a phone", [](auto& a) {
             a.environment().device().setUserInterfaceIdiom(platform::UserInterfaceIdiom::phone);
             useBrand(a.environment(), "VeskoConfig");
         }},
        {"denied", [](auto& a) {
             useBrand(a.environment(), "RavnorConfig");
             platform::PermissionCenter::current().answer(platform::locationPermissionKind, "denied");
         }},
    };
    for (const Setup& setup : setups) {
        setup.apply(app);
        results.clear();
        update();
        EXPECT_EQ(app.requests(listPath).size(), 0u) << setup.what;
        // Exactly one result, not merely a last one: the completion callback has to be called once
        // even when the update stops early.
        EXPECT_EQ(results, std::vector<BackgroundFetchResult>{BackgroundFetchResult::noData}) << setup.what;
        EXPECT_EQ(monitored(), before) << setup.what;
    }
}

TEST_F(GeofencingManagerTest, aListReplacesRegionsAndArchiveTogetherAndAnEntryDeliversTheConfirmedReminder) {
    authorize(Status::authorizedAlways);
    ASSERT_TRUE(app.launch());
    update();
    EXPECT_EQ(monitored(), (std::vector<std::string>{"100001", "100002"}));
    // Regions and archive must name the same records in the same order, since an entry event
    // carries only a region identifier and the record's details have to be found by it.
    EXPECT_EQ(archived(), monitored());
    EXPECT_EQ(results.back(), BackgroundFetchResult::newData);

    platform::RegionMonitor::current().enter("100001");
    ASSERT_TRUE(app.settle());
    const auto& delivered = platform::LocalNotifications::current().delivered();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].notification.soundName, "pakke!.m4a");
    EXPECT_NE(delivered[0].notification.alertBody.find("2 pakker"), std::string::npos);

    // A record whose parcels no longer wait there is not confirmed: nothing is shown.
    GeofencingPackage::persistentSave({GeofencingPackage(59.9, 10.7, "100002", {"uk-gone"}, 150)});
    // Leaving first makes the following call a crossing from outside to inside.
    platform::RegionMonitor::current().exit("100002");
    platform::RegionMonitor::current().enter("100002");
    ASSERT_TRUE(app.settle());
    // Still the one reminder from 100001.
    EXPECT_EQ(platform::LocalNotifications::current().delivered().size(), 1u);

    manager().stopMonitoringAndDeleteAllStoredPackages();
    EXPECT_TRUE(monitored().empty());
    // Compares with a stored empty list, so a missing archive would fail here: the manager saves
    // an empty list rather than removing the file.
    EXPECT_EQ(GeofencingPackage::allStoredGeofencingPackages(), std::vector<GeofencingPackage>{});
}

TEST_F(GeofencingManagerTest, whenAskingIsNeededAnUpdateClearsTheOldRegionsAsksTheDelegateAndMonitorsNothing) {
    authorize(Status::authorizedAlways);
    ASSERT_TRUE(app.launch());
    update();
    ASSERT_FALSE(monitored().empty());

    auto delegate = std::make_shared<AskingDelegate>();
    manager().setDelegate(delegate);
    // Permission drops from always to while in use, which is too little for monitoring in the
    // background but leaves room to ask for more.
    authorize(Status::authorizedWhenInUse);
    update();
    EXPECT_TRUE(monitored().empty());
    EXPECT_TRUE(archived().empty());
    EXPECT_EQ(delegate->asked, 2) << "before the request and when the list arrives";
    // A list did arrive, so the outcome is new data although no region is monitored.
    EXPECT_EQ(results.back(), BackgroundFetchResult::newData);

    delegate->answer(false);
    // The refusal is stored in the settings as 1, and the next update goes by it: the count of
    // questions stays at 2.
    EXPECT_EQ(SettingsStore::defaults().integer(SettingsKeys::geofencingStatus), 1);
    update();
    EXPECT_EQ(delegate->asked, 2) << "no question while the user has declined";
}

// The tracking service lists more pickup points than the platform monitors for one
// application: the first twenty are monitored and archived, the rest left out, so that
// regions and archive still describe the same records.
TEST_F(GeofencingManagerTest, aListBeyondThePlatformsRegionLimitMonitorsAndArchivesTheFirstTwenty) {
    nlohmann::json list = nlohmann::json::array();
    std::vector<std::string> identifiers;
    // One entry more than the limit: i runs from 0 to 20 and the ids from 200001 to 200021, so the
    // last one is left out. Coordinates are written as text because records are made only from
    // coordinates in that form.
    for (int i = 0; i < 21; ++i) {
        identifiers.push_back(std::to_string(200001 + i));
        list.push_back({{"latitude", std::to_string(59.9 + i * 0.01)}, {"longitude", "10.75"},
                        {"locationId", identifiers.back()}, {"name", "Punkt " + std::to_string(i)},
                        {"packageUserKeys", {{{"key", "uk-" + std::to_string(i)}}}}, {"radiusInMeter", 150},
                        {"packageNumber", 1}});
    }
    testing_support::LoopbackServer tracking;
    tracking.get(listPath, testing_support::LoopbackServer::json(200, list));
    tracking.start();
    // Replaces the address of the carrier sandbox before launch, so the list is fetched from this
    // server.
    app.environment().bundle().setInfoDictionaryOverride(BuildSettings::trakkoURL, tracking.url());
    authorize(Status::authorizedAlways);
    ASSERT_TRUE(app.launch());
    update();
    const std::vector<std::string> firstTwenty(identifiers.begin(), identifiers.begin() + 20);
    // Ties the number 20 in this test to the platform's constant. If the limit changes, the test
    // stops here rather than failing in the list comparisons.
    ASSERT_EQ(platform::RegionMonitor::maximumRegionCount, firstTwenty.size());
    EXPECT_EQ(monitored(), firstTwenty);
    EXPECT_EQ(archived(), firstTwenty);
    EXPECT_FALSE(platform::RegionMonitor::current().isMonitoring("200021"));
    EXPECT_EQ(results.back(), BackgroundFetchResult::newData);
}

TEST_F(GeofencingManagerTest, theWifiTipShowsAtTheFirstGrantOfAlwaysOnly) {
    ASSERT_TRUE(app.launch());
    update();
    // Access is granted twice with a refusal in between. Both grants end in the same status, so
    // only a remembered first showing can keep the tip from appearing again.
    for (Status status : {Status::authorizedAlways, Status::denied, Status::authorizedAlways}) {
        authorize(status);
        ASSERT_TRUE(app.settle());
    }
    EXPECT_EQ(app.alertViews().size(), 1u);
    // The date of the first showing is what is remembered, and the final grant leaves the status
    // at 2, where a declined question leaves 1.
    EXPECT_TRUE(SettingsStore::defaults().date(SettingsKeys::hasShownTipsAlert));
    EXPECT_EQ(SettingsStore::defaults().integer(SettingsKeys::geofencingStatus), 2);
}

}  // namespace
