/*
 * Checks that tasks and timers put into a MainQueue are run by the main loop through a
 * MainLoopSource. Each test posts work, then iterates the loop until a condition holds or a limit
 * in seconds passes. The clock is real, so the delays are short and the limits generous.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "gtk/platform/MainLoopSource.h"

namespace {

using platform::MainQueue;
using platform::gtk::MainLoopSource;

class MainLoopSourceTest : public testing::Test {
protected:
    // Declared before the source, which is built on it and has to be destroyed first.
    MainQueue queue{std::make_shared<platform::RealClock>()};
    MainLoopSource source{queue};
};

TEST_F(MainLoopSourceTest, aPostFromAWorkerRunsOnTheLoopThread) {
    std::thread::id ranOn;
    bool ran = false;
    std::thread worker([&] { queue.post([&] { ranOn = std::this_thread::get_id(); ran = true; }); });
    worker.join();
    ASSERT_TRUE(source.iterateUntil([&] { return ran; }, 5));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(MainLoopSourceTest, timersRunInDueOrderAndACancelledOneNever) {
    std::vector<int> order;
    queue.postAfter(0.06, [&] { order.push_back(3); });
    const auto cancelled = queue.postAfter(0.03, [&] { order.push_back(99); });
    queue.postAfter(0.02, [&] { order.push_back(2); });
    queue.post([&] { order.push_back(1); });
    EXPECT_TRUE(queue.cancel(cancelled));
    ASSERT_TRUE(source.iterateUntil([&] { return order.size() == 3; }, 5));
    // Iterates on for a moment, so that a cancelled task running late would still add its 99.
    source.iterateUntil([] { return false; }, 0.1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainLoopSourceTest, turnListenersHearOfTurnsThatRanTasksOnly) {
    int turns = 0;
    source.addTurnListener([&] { ++turns; });
    source.iterateUntil([] { return false; }, 0.1);
    EXPECT_EQ(turns, 0);
    bool ran = false;
    queue.post([&] { ran = true; });
    ASSERT_TRUE(source.iterateUntil([&] { return ran; }, 5));
    // The idle iteration before gave none, so this one turn belongs to the posted task.
    EXPECT_EQ(turns, 1);
}

TEST_F(MainLoopSourceTest, iteratingGivesUpAtTheLimitWhenNothingHappens) {
    EXPECT_FALSE(source.iterateUntil([] { return false; }, 0.2));
}

}  // namespace
