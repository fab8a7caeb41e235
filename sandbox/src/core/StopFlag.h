#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace sandbox {

// Lets handlers wait (an injected delay) without holding up the sandbox's stop.
class StopFlag {
  public:
    // Waits for `duration` or until raise(); false when the wait ended because of raise().
    bool waitFor(std::chrono::duration<double> duration);
    void raise();

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool raised_ = false;
};

}  // namespace sandbox
