#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/MainQueue.h"

namespace platform {

// A queue of high priority for work off the main thread: one worker runs the work in order;
// the result goes back through the main queue. The main queue counts each job as outside work
// until its result is posted, so settling waits for it. The worker ends with the queue.
class BackgroundQueue {
public:
    using Work = std::function<MainQueue::Task()>;

    explicit BackgroundQueue(MainQueue& mainQueue);
    ~BackgroundQueue();
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    // The current environment's queue.
    static BackgroundQueue& shared();

    // Runs work on the worker; what it returns is posted to the main queue.
    void dispatch(Work work);

private:
    void run();

    MainQueue& mainQueue_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<Work, MainQueue::WorkToken>> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace platform
