#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// Runs a write on a worker thread a short while after it is first asked for, so that a burst
// of requests costs one write and the caller never waits for the disk. flush() runs a pending
// write at once on the caller's thread; the destructor flushes and stops the worker.
class WriteBehind {
public:
    using Write = std::function<void()>;

    WriteBehind(std::chrono::milliseconds delay, Write write);
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // Asks for a write within the delay; a request while one is pending joins it.
    void schedule();
    // Runs the pending write now, if any, and waits for a write in progress to end.
    void flush();
    // Waits, without hastening it, until no write is pending or in progress.
    void waitUntilIdle();
    // Changes the delay for the requests that follow.
    void setDelay(std::chrono::milliseconds delay);

private:
    void run();

    std::chrono::milliseconds delay_;
    const Write write_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::mutex writing_;  // one write at a time, worker or flush
    bool pending_ = false;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point due_;
    std::thread worker_;
};

}  // namespace platform
