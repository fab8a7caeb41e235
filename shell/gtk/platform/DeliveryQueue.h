#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/AliveGuard.h"
#include "platform/MainQueue.h"

namespace platform::gtk {

class CookieMirror;

// The web engine's calls to its delegate, in the order WebKit reported them, each run from a
// main-queue task. A call that reads cookies (a response decision, a commit, a finish) waits
// for the pool's store to be refreshed from WebKit first; the calls behind it wait with it.
class DeliveryQueue {
public:
    using Step = std::function<void()>;

    DeliveryQueue(MainQueue& queue, std::weak_ptr<CookieMirror> cookies);
    ~DeliveryQueue();
    DeliveryQueue(const DeliveryQueue&) = delete;
    DeliveryQueue& operator=(const DeliveryQueue&) = delete;

    void push(Step step, bool afterCookieSync = false);
    std::size_t pending() const { return steps_.size(); }

private:
    struct Pending {
        Step step;
        bool afterCookieSync;
    };
    void pump();
    void runFront();

    MainQueue& queue_;
    std::weak_ptr<CookieMirror> cookies_;
    std::deque<Pending> steps_;
    bool busy_ = false;
    platform::AliveGuard life_;
};

}  // namespace platform::gtk
