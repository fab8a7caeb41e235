#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/MainQueue.h"

// Delayed calls on the main queue that can be cancelled by name, as the platform cancels
// delayed method calls by selector and argument. Pending calls are cancelled when the
// object goes. Main thread only.
class RVNDelayedRequests {
public:
    explicit RVNDelayedRequests(platform::MainQueue& queue) : queue_(queue) {}
    ~RVNDelayedRequests();
    RVNDelayedRequests(const RVNDelayedRequests&) = delete;
    RVNDelayedRequests& operator=(const RVNDelayedRequests&) = delete;

    // Runs the task after the delay under the name; several may be pending under one name.
    void perform(const std::string& name, double delay, std::function<void()> task);
    // Cancels every pending task of that name.
    void cancel(const std::string& name);
    bool isPending(const std::string& name) const { return pending_.count(name) > 0; }

private:
    platform::MainQueue& queue_;
    std::multimap<std::string, platform::MainQueue::TaskId> pending_;
};
