/*
 * Drives a work queue on a virtual clock and checks when each callback runs and where the clock
 * ends. The fixture gives the driver the same queue and clock that the tests post to, and the
 * callbacks append their names to one shared list, so that list records the order of execution.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "QueueDriver.h"
#include "support/TestEnvironment.h"

namespace {

class QueueDriverTest : public ::testing::Test {
protected:
    testing_support::TestEnvironment env;
    // Must stay below env: members are built in declaration order, and this one takes env's queue
    // and clock.
    sim::QueueDriver driver{env.queue(), env.clock()};
    std::vector<std::string> ran;

    // A timer that checks it runs exactly when it is due.
    void timer(double delay, std::string name) {
        // Counted from the moment of posting, so a timer of 0.4 posted by a callback running at
        // 0.3 is due at 0.7.
        const double due = env.clock().now() + delay;
        env.queue().postAfter(delay, [this, due, name = std::move(name)] {
            EXPECT_DOUBLE_EQ(env.clock().now(), due) << name;
            ran.push_back(name);
        });
    }
};

TEST_F(QueueDriverTest, timersRunAtTheirOwnTimesAndTheClockEndsAtTheTarget) {
    timer(0.5, "first");
    timer(1.5, "second");
    EXPECT_TRUE(driver.advance(1.0));
    EXPECT_EQ(ran, std::vector<std::string>({"first"}));
    EXPECT_DOUBLE_EQ(env.clock().now(), 1.0);
    EXPECT_TRUE(driver.advance(1.0));
    EXPECT_EQ(ran, std::vector<std::string>({"first", "second"}));
    EXPECT_DOUBLE_EQ(env.clock().now(), 2.0);
}

TEST_F(QueueDriverTest, anAnswerArrivingAfterATimerIsHandledBeforeTheNextTimer) {
    // The first timer starts outside work whose answer comes back in real time, as a
    // network answer does; the next timer is due only 0.1 s of virtual time later.
    env.queue().postAfter(0.5, [this] {
        ran.push_back("request");
        auto work = env.queue().beginExternalWork();
        std::thread([this, work]() mutable {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Posted before the release: in the other order the queue could look idle with the
            // answer still missing, and the clock could move on to 0.6.
            env.queue().post([this] { ran.push_back("answer"); });
            work.release();
        }).detach();
    });
    timer(0.6, "next timer");
    EXPECT_TRUE(driver.advance(1.0));
    EXPECT_EQ(ran, std::vector<std::string>({"request", "answer", "next timer"}));
}

TEST_F(QueueDriverTest, settleRunsWhatIsDueWithoutMovingTheClock) {
    env.queue().post([this] { ran.push_back("now"); });
    timer(0.1, "later");
    EXPECT_TRUE(driver.settle());
    EXPECT_EQ(ran, std::vector<std::string>({"now"}));
    EXPECT_DOUBLE_EQ(env.clock().now(), 0.0);
}

TEST_F(QueueDriverTest, timersPostedByTimersWithinTheSpanRunToo) {
    env.queue().postAfter(0.3, [this] {
        ran.push_back("outer");
        timer(0.4, "inner");  // due at 0.7
    });
    // The target equals the inner timer's due time, so a timer due exactly at the end of the span
    // counts as inside it.
    EXPECT_TRUE(driver.advance(0.7));
    EXPECT_EQ(ran, std::vector<std::string>({"outer", "inner"}));
}

}  // namespace
