/*
 * Checks how location managers pass on fixes, errors and permission changes from one shared
 * location service. A Recorder delegate turns each callback into a short text, so a test can
 * compare both content and order in a single log. Fixes are pushed into the service by hand, and
 * the test queue is then advanced by zero seconds to let deliveries through without moving time.
 * Permission answers come from the PermissionCenter, which the tests play in place of the user.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/location/LocationManager.h"
#include "platform/location/LocationService.h"
#include "platform/net/Error.h"
#include "platform/permission/PermissionCenter.h"
#include "support/TestEnvironment.h"

namespace platform {
namespace {

class Recorder : public LocationManagerDelegate {
public:
    void locationManagerDidUpdateLocations(LocationManager&, const std::vector<Location>& locations) override {
        // Keeps four characters of the six-decimal text: 59.9 becomes "59.900000" and is logged as
        // "59.9". Latitudes in these tests therefore need two digits before the point.
        log.push_back("update " + std::to_string(locations.front().coordinate.latitude).substr(0, 4));
    }
    void locationManagerDidFailWithError(LocationManager&, const Error& error) override { log.push_back("fail " + std::to_string(error.code)); }
    void locationManagerDidChangeAuthorizationStatus(LocationManager&, AuthorizationStatus status) override {
        log.push_back("authorization " + authorizationStatusName(status));
    }
    std::vector<std::string> log;
};

class LocationManagerTest : public ::testing::Test {
protected:
    // Declared first, so it is built before the manager and before the current service is looked
    // up, and destroyed after them.
    testing_support::TestEnvironment test;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    LocationManager manager;
    LocationService& service = LocationService::current();

    LocationManagerTest() { manager.setDelegate(recorder); }
    void fix(double latitude) { service.deliverFix({{latitude, 10}, 10, test.clock().now()}); }
    void settle() { test.queue().advance(0); }
};

TEST_F(LocationManagerTest, updatesWaitForTheUsersAnswerToThePrompt) {
    manager.requestWhenInUseAuthorization();
    manager.requestAlwaysAuthorization();
    // The second request does not replace the first; both wait for an answer.
    ASSERT_EQ(PermissionCenter::current().pending().size(), 2u);
    manager.startUpdatingLocation();
    fix(59.9);
    settle();
    EXPECT_TRUE(recorder->log.empty()) << "nothing is delivered before the user allows it";
    EXPECT_FALSE(manager.location());
    PermissionCenter::current().answer("location", "whenInUse");
    settle();
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"authorization whenInUse", "update 59.9"})) << "the known fix follows the answer";
    fix(60.1);
    manager.stopUpdatingLocation();
    // Arrives after the stop, so it must not be logged, yet location() still returns it below.
    fix(61.0);
    settle();
    EXPECT_EQ(recorder->log.back(), "update 60.1");
    EXPECT_EQ(manager.location()->coordinate.latitude, 61.0) << "the newest fix stays readable";
}

TEST_F(LocationManagerTest, deniedAccessAndSwitchedOffServicesFailWithCodeOne) {
    const struct {
        const char* state;
        bool servicesOn;
        std::vector<std::string> log;
    } cases[] = {
        {"denied", true, {"fail 1"}},
        {"restricted", true, {"fail 1"}},
        {"always", false, {"fail 1"}},
        {"always", true, {}},
    };
    // Permission and the services switch are set before the manager starts, so each log holds just
    // what starting reports. The last case stays empty because access is allowed and no fix is
    // delivered.
    for (const auto& c : cases) {
        testing_support::TestEnvironment own;
        auto recorded = std::make_shared<Recorder>();
        PermissionCenter::current().answer("location", c.state);
        LocationService::current().setServicesEnabled(c.servicesOn);
        LocationManager fresh;
        fresh.setDelegate(recorded);
        fresh.startUpdatingLocation();
        own.queue().advance(0);
        EXPECT_EQ(recorded->log, c.log) << c.state;
    }
}

TEST_F(LocationManagerTest, errorsAndTheServicesSwitchReachRunningManagersOnly) {
    PermissionCenter::current().answer("location", "always");
    // Drops whatever the permission answer logged, so that the checks below see errors alone.
    recorder->log.clear();
    service.failUpdates(2);
    EXPECT_TRUE(recorder->log.empty());
    manager.startUpdatingLocation();
    service.failUpdates(2);
    service.setServicesEnabled(false);
    // Both failures are in the log without the queue being advanced. The earlier failUpdates call
    // left no trace because the manager was not yet running.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"fail 2", "fail 1"}));
    EXPECT_FALSE(LocationManager::locationServicesEnabled());
}

TEST_F(LocationManagerTest, theServiceHearsWhenTheFirstManagerStartsAndTheLastStops) {
    std::vector<bool> activity;
    service.setActivityObserver([&](bool updating) { activity.push_back(updating); });
    LocationManager other;
    manager.startUpdatingLocation();
    // Starting a running manager again must not count it twice, or the single stop below would
    // leave the service active.
    manager.startUpdatingLocation();
    other.startUpdatingLocation();
    EXPECT_EQ(activity, (std::vector<bool>{true}));
    manager.stopUpdatingLocation();
    EXPECT_EQ(activity, (std::vector<bool>{true}));
    other.stopUpdatingLocation();
    other.stopUpdatingLocation();
    EXPECT_EQ(activity, (std::vector<bool>{true, false}));
    {
        // Destroying a running manager counts as stopping it: leaving this block adds the final
        // false without a call to stopUpdatingLocation.
        LocationManager dropped;
        dropped.startUpdatingLocation();
    }
    EXPECT_EQ(activity, (std::vector<bool>{true, false, true, false}));
    // The observer refers to the local vector, so it is removed before that vector goes away while
    // the fixture's manager still exists.
    service.setActivityObserver({});
}

}  // namespace
}  // namespace platform
