#include "core/GrowingThreadPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace sandbox {
namespace {

// Jobs that each hold their worker until `release`, counting how many run at once.
struct HeldJobs {
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int mostAtOnce = 0;
    int finished = 0;
    bool released = false;

    std::function<void()> job() {
        return [this] {
            std::unique_lock lock(mutex);
            mostAtOnce = std::max(mostAtOnce, ++running);
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
            --running;
            ++finished;
            changed.notify_all();
        };
    }

    // True once `count` jobs run at the same time; a generous bound keeps a pool that cannot
    // grow from hanging the test.
    bool waitForRunning(int count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(60), [&] { return running >= count; });
    }

    void release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

TEST(GrowingThreadPoolTest, everyHeldConnectionGetsAWorkerOfItsOwn) {
    HeldJobs jobs;
    GrowingThreadPool pool(1024);
    for (int i = 0; i < 200; ++i) pool.enqueue(jobs.job());
    EXPECT_TRUE(jobs.waitForRunning(200));
    EXPECT_EQ(pool.threadCount(), 200u);
    jobs.release();
    pool.shutdown();
    EXPECT_EQ(jobs.finished, 200);
}

TEST(GrowingThreadPoolTest, beyondItsLimitJobsWaitAndShutdownStillRunsThem) {
    HeldJobs jobs;
    GrowingThreadPool pool(3);
    for (int i = 0; i < 20; ++i) pool.enqueue(jobs.job());
    EXPECT_TRUE(jobs.waitForRunning(3));
    jobs.release();
    pool.shutdown();
    EXPECT_EQ(jobs.finished, 20);
    EXPECT_EQ(jobs.mostAtOnce, 3);
}

}  // namespace
}  // namespace sandbox
