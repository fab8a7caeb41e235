#pragma once

#include <deque>
#include <functional>

#include "platform/MainQueue.h"

namespace platform {

class ScreenEnvironment;

// Runs the screen transitions of one window, one at a time. A transition starts (its
// will-calls) inside perform() and registers its end (the did-calls): at once when it is not
// animated, after the environment's transition duration on the main queue when it is, or when
// the container releases it (an interactive swipe). Starting a transition finishes the
// running one first, at once. A transition asked for while another is starting (from inside a
// lifecycle call) starts right after that one has started.
class TransitionRunner {
public:
    using Step = std::function<void()>;

    explicit TransitionRunner(ScreenEnvironment& environment);
    ~TransitionRunner();
    TransitionRunner(const TransitionRunner&) = delete;
    TransitionRunner& operator=(const TransitionRunner&) = delete;

    void perform(Step start);
    // From inside a start step: the transition's end.
    void endAfter(bool animated, Step end);
    // From inside a start step: an end that waits for release(); finishNow() runs it as is.
    void hold(Step end);
    // Gives the held transition its real end, run like endAfter.
    void release(bool animated, Step end);
    // Runs the pending end now, if any.
    void finishNow();

    bool isRunning() const { return static_cast<bool>(pending_); }
    bool isHeld() const { return held_; }
    double duration() const;

private:
    void schedule(bool animated, Step end);
    void runPending();

    ScreenEnvironment& environment_;
    Step pending_;
    MainQueue::TaskId timer_ = 0;
    bool held_ = false;
    bool starting_ = false;
    std::deque<Step> queued_;
};

}  // namespace platform
