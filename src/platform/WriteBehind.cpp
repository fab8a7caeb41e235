/*
 * Delays a write and merges the requests made meanwhile. schedule() sets pending_ and a deadline,
 * the worker sleeps until then, and flush() takes the request and runs the write. mutex_ guards
 * the flags and is free during the write, while writing_ is held through it.
 */
#include "platform/WriteBehind.h"

namespace platform {

// worker_ is declared last, so the thread starts after the members it uses are built.
WriteBehind::WriteBehind(std::chrono::milliseconds delay, Write write)
    : delay_(delay), write_(std::move(write)), worker_([this] { run(); }) {}

WriteBehind::~WriteBehind() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
    flush();
}

void WriteBehind::schedule() {
    {
        std::lock_guard lock(mutex_);
        if (pending_) return;
        pending_ = true;
        due_ = std::chrono::steady_clock::now() + delay_;
    }
    wake_.notify_one();
}

void WriteBehind::flush() {
    // Taken before pending_ is read, so a caller that finds nothing to do has still waited for a
    // write in progress.
    std::lock_guard order(writing_);
    {
        std::lock_guard lock(mutex_);
        if (!pending_) return;
        // Cleared before the write, so a request made while it runs schedules another one.
        pending_ = false;
    }
    idle_.notify_all();
    // The write must not call flush() or waitUntilIdle(): this thread already holds writing_,
    // which is not recursive.
    write_();
}

void WriteBehind::waitUntilIdle() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !pending_; });
    }
    std::lock_guard order(writing_);  // a write that took the request ends first
}

void WriteBehind::setDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

void WriteBehind::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!pending_) {
            wake_.wait(lock, [this] { return pending_ || stopping_; });
            continue;
        }
        // Later requests leave due_ alone, so a steady stream cannot postpone the write. Stopping
        // ends the wait early, and the destructor's flush() writes what is still pending.
        if (wake_.wait_until(lock, due_, [this] { return stopping_; })) break;
        lock.unlock();
        flush();
        lock.lock();
    }
}

}  // namespace platform
