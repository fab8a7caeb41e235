/*
 * Pairs a flag with a condition variable so that a timed wait can end early. The flag is never
 * lowered, so waits begun after raise() return false at once.
 */
#include "core/StopFlag.h"

namespace sandbox {

bool StopFlag::waitFor(std::chrono::duration<double> duration) {
    std::unique_lock lock(mutex_);
    // A steady clock keeps wall-clock changes from altering the wait.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(duration);
    return !changed_.wait_until(lock, deadline, [this] { return raised_; });
}

void StopFlag::raise() {
    {
        std::lock_guard lock(mutex_);
        raised_ = true;
    }
    changed_.notify_all();
}

}  // namespace sandbox
