/*
 * Runs queued jobs on threads that are started on demand and kept until shutdown. The queue, the
 * idle count and the stop flag share one mutex, which is released while a job runs.
 */
#include "core/GrowingThreadPool.h"

namespace sandbox {

GrowingThreadPool::GrowingThreadPool(std::size_t maximumThreads)
    : maximumThreads_(maximumThreads == 0 ? 1 : maximumThreads) {}

GrowingThreadPool::~GrowingThreadPool() { shutdown(); }

void GrowingThreadPool::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Starts a thread only when more jobs wait than workers are idle: one job with no idle
        // worker starts one.
        if (jobs_.size() > idle_ && threads_.size() < maximumThreads_) {
            threads_.emplace_back([this] { work(); });
        }
    }
    wake_.notify_one();
}

void GrowingThreadPool::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        threads.swap(threads_);
    }
    wake_.notify_all();
    // Joined without the lock, which the workers need in order to finish. The swap leaves threads_
    // empty, so a second shutdown, as from the destructor, joins nothing.
    for (auto& thread : threads) thread.join();
}

std::size_t GrowingThreadPool::threadCount() {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

void GrowingThreadPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (jobs_.empty()) return;  // stopping, and nothing left to serve
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace sandbox
