/*
 * Steps virtual time from one timer's due time to the next and settles the queue in between, so
 * work that a timer or an answer adds is met in time order.
 */
#include "QueueDriver.h"

#include "platform/Clock.h"
#include "platform/MainQueue.h"

namespace sim {

void QueueDriver::moveClockTo(double time) {
    if (time > clock_.now()) clock_.setNow(time);
    queue_.runDue();
}

bool QueueDriver::settle() { return queue_.settle(settleLimitSeconds); }

bool QueueDriver::advance(double seconds) {
    const double end = clock_.now() + seconds;
    bool settled = settle();
    while (true) {
        const auto next = queue_.nextDueTime();
        if (!next || *next > end) break;
        moveClockTo(*next);
        // settle stands first so that it still runs after an earlier one gave up; the other order
        // would skip it.
        settled = settle() && settled;
    }
    moveClockTo(end);
    return settle() && settled;
}

}  // namespace sim
