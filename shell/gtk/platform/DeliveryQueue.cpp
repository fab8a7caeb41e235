/*
 * Runs steps one at a time in push order: pump schedules the front one, after a cookie sync if it
 * needs one and the mirror still exists, and runFront executes it and pumps again. Because busy_
 * stays set until the step returns, a push from inside a step only queues.
 */
#include "gtk/platform/DeliveryQueue.h"

#include "gtk/platform/CookieMirror.h"

namespace platform::gtk {

DeliveryQueue::DeliveryQueue(MainQueue& queue, std::weak_ptr<CookieMirror> cookies)
    : queue_(queue), cookies_(std::move(cookies)) {}

DeliveryQueue::~DeliveryQueue() = default;

void DeliveryQueue::push(Step step, bool afterCookieSync) {
    steps_.push_back({std::move(step), afterCookieSync});
    pump();
}

void DeliveryQueue::pump() {
    if (busy_ || steps_.empty()) return;
    busy_ = true;
    const auto alive = life_.token();
    auto run = [this, alive] {
        if (!alive.expired()) runFront();
    };
    auto cookies = cookies_.lock();
    if (steps_.front().afterCookieSync && cookies) {
        cookies->sync([this, alive, run] {
            if (!alive.expired()) queue_.post(run);
        });
    } else {
        queue_.post(run);
    }
}

void DeliveryQueue::runFront() {
    Pending front = std::move(steps_.front());
    steps_.pop_front();
    const auto alive = life_.token();
    front.step();
    // The step may have destroyed the queue, so no member is touched before this check.
    if (alive.expired()) return;
    busy_ = false;
    pump();
}

}  // namespace platform::gtk
