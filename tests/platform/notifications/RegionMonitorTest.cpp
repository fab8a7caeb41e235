/*
 * Drives the region monitor with reported positions, with changes to the set of regions and with
 * crossings made by identifier, then compares the delegate calls as text. The calls come through
 * the test queue, so a test reads them with calls(), which first runs the work that is due. The
 * log is not emptied between reads.
 */
#include "platform/location/RegionMonitor.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

namespace {

using platform::CircularRegion;
using platform::RegionMonitor;

// Records the monitor's calls as "enter 1", "exit 1", "state inside 1", "fail 21".
struct Recorder : platform::RegionMonitorDelegate {
    std::vector<std::string> calls;
    void didEnterRegion(const CircularRegion& r) override { calls.push_back("enter " + r.identifier); }
    void didExitRegion(const CircularRegion& r) override { calls.push_back("exit " + r.identifier); }
    void didDetermineStateForRegion(RegionState state, const CircularRegion& r) override {
        calls.push_back(std::string("state ") + (state == RegionState::inside ? "inside " : "outside ") + r.identifier);
    }
    void monitoringDidFailForRegion(const CircularRegion& r, const platform::Error& error) override {
        calls.push_back("fail " + r.identifier + " " + std::to_string(error.code));
    }
};

// Members initialise in the order of declaration, so the test environment exists before current()
// is asked for the monitor.
struct RegionMonitorTest : ::testing::Test {
    testing_support::TestEnvironment test;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    RegionMonitor& monitor = RegionMonitor::current();

    RegionMonitorTest() { monitor.setDelegate(recorder); }
    std::vector<std::string> calls() {
        test.queue().runDue();
        return recorder->calls;
    }
};

// Oslo, 150 m around a point; 0.001° of latitude is about 111 m.
const CircularRegion oslo{59.91, 10.75, 150, "oslo"};

// The first position reports only a state, with no exit, since the device was not inside before.
// The step from 111 m to 133 m stays below 150 m and so adds no call; 156 m gives the exit.
TEST_F(RegionMonitorTest, positionsCrossTheEdgeWhereTheDistanceFallsBelowTheRadius) {
    monitor.startMonitoringForRegion(oslo);
    monitor.updateLocation(59.91 + 0.002, 10.75);  // ~222 m: outside
    monitor.updateLocation(59.91 + 0.001, 10.75);  // ~111 m: inside
    monitor.updateLocation(59.91 + 0.0012, 10.75);  // ~133 m: still inside
    monitor.updateLocation(59.91 + 0.0014, 10.75);  // ~156 m: outside
    EXPECT_EQ(calls(), (std::vector<std::string>{"state outside oslo", "enter oslo", "exit oslo"}));
}

TEST_F(RegionMonitorTest, aRegionStartedWhereTheDeviceIsEntersAtOnce) {
    monitor.updateLocation(59.91, 10.75);
    monitor.startMonitoringForRegion(oslo);
    EXPECT_EQ(calls(), (std::vector<std::string>{"state inside oslo", "enter oslo"}));
}

TEST_F(RegionMonitorTest, theTwentyFirstRegionFailsAndTheOthersStay) {
    for (int i = 1; i <= 21; ++i) monitor.startMonitoringForRegion({59.0 + i, 10, 100, std::to_string(i)});
    EXPECT_EQ(monitor.monitoredRegions().size(), RegionMonitor::maximumRegionCount);
    EXPECT_FALSE(monitor.isMonitoring("21"));
    // No position has been reported, so the twenty regions that were accepted log no state; the
    // refused one is the only entry.
    EXPECT_EQ(calls(), (std::vector<std::string>{"fail 21 5"}));

    // The same identifier again replaces its region and takes no new place.
    monitor.startMonitoringForRegion({1, 1, 50, "3"});
    EXPECT_EQ(monitor.monitoredRegions().size(), RegionMonitor::maximumRegionCount);
    // Index 2 shows that the replacement keeps the place of the old region "3".
    EXPECT_EQ(monitor.monitoredRegions()[2].radius, 50);
    // Only the identifier matches region "1" here, which is enough to free a place for "21".
    monitor.stopMonitoringForRegion({0, 0, 0, "1"});
    monitor.startMonitoringForRegion({59, 10, 100, "21"});
    EXPECT_TRUE(monitor.isMonitoring("21"));
}

TEST_F(RegionMonitorTest, consoleCrossingsNeedAMonitoredRegionAndDoNotRepeat) {
    EXPECT_FALSE(monitor.enter("oslo"));
    monitor.startMonitoringForRegion(oslo);
    EXPECT_TRUE(monitor.enter("oslo"));
    // Entering again succeeds because the region is monitored, but it logs nothing since the state
    // is already inside.
    EXPECT_TRUE(monitor.enter("oslo"));
    EXPECT_TRUE(monitor.exit("oslo"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"state inside oslo", "enter oslo", "exit oslo"}));
    monitor.stopMonitoringForRegion(oslo);
    EXPECT_FALSE(monitor.exit("oslo"));
}

}  // namespace
