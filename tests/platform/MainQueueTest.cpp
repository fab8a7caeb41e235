/*
 * Drives a task queue by hand and checks what runs, when and on which thread. Posted tasks and
 * timers wait until the queue is driven by runDue, advance, settle, runUntil or run. The fixture
 * uses a virtual clock that the tests move with advance, so a timer of ten seconds costs no real
 * time; the real-clock tests use very short delays instead. Worker threads may post, but their
 * tasks run on the driving thread. A token for external work keeps settle waiting until it is
 * released.
 */
#include "platform/MainQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

struct MainQueueTest : ::testing::Test {
    // Shared with the queue, so a test can read the time that the queue has advanced to.
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    MainQueue queue{clock};
    std::vector<std::string> ran;

    MainQueue::Task record(std::string name) {
        return [this, name] { ran.push_back(name); };
    }
};

TEST_F(MainQueueTest, postedTasksRunInOrderOnlyWhenDriven) {
    queue.post(record("a"));
    queue.post(record("b"));
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.runDue(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MainQueueTest, timersRunAtTheirOwnDueTimeWhenTimeAdvances) {
    double seenAt = -1;
    queue.postAfter(10, [&] { seenAt = clock->now(); ran.push_back("10s"); });
    queue.postAfter(3, record("3s"));
    queue.advance(5);
    EXPECT_EQ(ran, (std::vector<std::string>{"3s"}));
    // Time goes from 5 to 10 here, which is just when the second timer is due: a timer due at the
    // very end of an advance still runs.
    queue.advance(5);
    EXPECT_EQ(ran, (std::vector<std::string>{"3s", "10s"}));
    EXPECT_DOUBLE_EQ(seenAt, 10.0);
    EXPECT_DOUBLE_EQ(clock->now(), 10.0);
}

TEST_F(MainQueueTest, timerPostedByATimerWithinTheAdvanceAlsoRuns) {
    // The outer timer runs at 1 and posts for 1 + 1 = 2, still within the advance. Were the inner
    // delay counted from the end of the advance, it would be due at 3 and not run.
    queue.postAfter(1, [&] { queue.postAfter(1, record("chained")); });
    queue.advance(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"chained"}));
}

TEST_F(MainQueueTest, tiesRunInPostingOrder) {
    queue.postAfter(2, record("first"));
    queue.postAfter(2, record("second"));
    queue.advance(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainQueueTest, cancelledTaskNeverRunsAndCancelReportsWhetherItWasPending) {
    auto id = queue.postAfter(1, record("cancelled"));
    EXPECT_TRUE(queue.cancel(id));
    EXPECT_FALSE(queue.cancel(id));
    queue.advance(2);
    EXPECT_TRUE(ran.empty());
    auto done = queue.post(record("done"));
    queue.runDue();
    // The task has run already, so there is nothing left to cancel.
    EXPECT_FALSE(queue.cancel(done));
}

TEST_F(MainQueueTest, postsFromWorkersAreRunOnTheDrivingThread) {
    auto token = queue.beginExternalWork();
    std::thread::id ranOn;
    std::thread worker([&, token = std::move(token)]() mutable {
        // The token moves into the posted task and is held there until that task is gone. If the
        // worker let go of it before posting, settle could see no outstanding work and return
        // before the task ran. The lambda around it is mutable because moving the token out
        // changes its capture.
        queue.post([&, work = std::move(token)] { ranOn = std::this_thread::get_id(); });
    });
    EXPECT_TRUE(queue.settle(5));
    worker.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(queue.externalWorkCount(), 0u);
}

TEST_F(MainQueueTest, settleWaitsForOutstandingWorkAndGivesUpAtItsLimit) {
    auto token = queue.beginExternalWork();
    EXPECT_FALSE(queue.settle(0.05));
    token.release();
    EXPECT_TRUE(queue.settle(0.05));
}

TEST_F(MainQueueTest, runUntilStopsAsSoonAsTheConditionHolds) {
    bool flag = false;
    // The worker only posts; the flag itself is set and read on the driving thread, so a plain
    // bool is enough.
    std::thread worker([&] { queue.post([&] { flag = true; }); });
    EXPECT_TRUE(queue.runUntil([&] { return flag; }, 5));
    worker.join();
    EXPECT_FALSE(queue.runUntil([] { return false; }, 0.02));
}

TEST(MainQueueRealClock, timersFireInRealTimeWhileRunningUntil) {
    MainQueue queue(std::make_shared<RealClock>());
    bool fired = false;
    queue.postAfter(0.02, [&] { fired = true; });
    EXPECT_TRUE(queue.runUntil([&] { return fired; }, 5));
}

TEST(MainQueueRealClock, stopEndsRunFromATask) {
    MainQueue queue(std::make_shared<RealClock>());
    // run() has no time limit, so without this timer the test would not come to an end.
    queue.postAfter(0.01, [&] { queue.stop(); });
    queue.run();
    // A stop ends the run it was called in, and the queue can be driven again afterwards.
    bool later = false;
    queue.post([&] { later = true; });
    EXPECT_TRUE(queue.runUntil([&] { return later; }, 1));
}

TEST(MainQueueRealClock, advanceIsRefusedOnARealClock) {
    MainQueue queue(std::make_shared<RealClock>());
    EXPECT_THROW(queue.advance(1), std::logic_error);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(MainQueueNestedRunner, waitsOnTheMainThreadTurnTheHostLoop) {
    MainQueue queue(std::make_shared<VirtualClock>());
    int hostTurns = 0;
    bool hostAnswered = false;
    // The host loop delivers an answer of its own on its second turn, and runs the queue too.
    queue.setNestedRunner([&](const std::function<bool()>& condition, double) {
        // The cap of ten turns ends the loop if the condition is not met, so a failure shows up as
        // a result instead of a hang.
        while (!condition() && hostTurns < 10) {
            if (++hostTurns == 2) hostAnswered = true;
            queue.runDue();
        }
        return condition();
    });
    EXPECT_TRUE(queue.runUntil([&] { return hostAnswered; }, 1));
    // Turn 1 leaves the answer open, turn 2 sets it, and the condition then ends the loop before a
    // third.
    EXPECT_EQ(hostTurns, 2);

    bool fromOtherThread = true;
    std::thread other([&] { fromOtherThread = queue.runUntil([] { return true; }, 1); });
    other.join();
    EXPECT_TRUE(fromOtherThread);
    EXPECT_EQ(hostTurns, 2);
}

}  // namespace
}  // namespace platform
