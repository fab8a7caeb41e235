/*
 * Runs jobs one at a time on a worker thread and posts what they return to the main queue. The
 * mutex guards the job list and the stopping flag; destruction sets the flag, wakes the worker and
 * joins it.
 */
#include "platform/contacts/BackgroundQueue.h"

#include "platform/Environment.h"

namespace platform {

BackgroundQueue::BackgroundQueue(MainQueue& mainQueue) : mainQueue_(mainQueue), worker_([this] { run(); }) {}

BackgroundQueue::~BackgroundQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

BackgroundQueue& BackgroundQueue::shared() {
    auto& environment = Environment::current();
    return environment.shared<BackgroundQueue>(
        [&environment] { return std::make_unique<BackgroundQueue>(environment.mainQueue()); });
}

void BackgroundQueue::dispatch(Work work) {
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace_back(std::move(work), mainQueue_.beginExternalWork());
    }
    wake_.notify_one();
}

void BackgroundQueue::run() {
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Empty here means stopping, so jobs queued before destruction still run.
        if (jobs_.empty()) return;
        auto [work, token] = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        MainQueue::Task result = work();
        if (result) mainQueue_.post(std::move(result));
        // Released only after the post, so the main queue sees no gap between job and result.
        token.release();
    }
}

}  // namespace platform
