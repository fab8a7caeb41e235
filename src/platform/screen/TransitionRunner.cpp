/*
 * Keeps at most one pending end step, which runs from the timer, at once, or when something new
 * pushes it out. The ways to register an end call finishNow first, so an earlier end is run and
 * not overwritten.
 */
#include "platform/screen/TransitionRunner.h"

#include "platform/screen/ScreenEnvironment.h"

namespace platform {

TransitionRunner::TransitionRunner(ScreenEnvironment& environment) : environment_(environment) {}

TransitionRunner::~TransitionRunner() {
    // The timer's task captures this, so it must not outlive the runner; the pending end is
    // dropped without running.
    if (timer_ != 0) environment_.mainQueue().cancel(timer_);
}

double TransitionRunner::duration() const {
    return environment_.transitionDuration();
}

void TransitionRunner::perform(Step start) {
    if (starting_) {
        queued_.push_back(std::move(start));
        return;
    }
    finishNow();
    starting_ = true;
    start();
    starting_ = false;
    if (queued_.empty()) return;
    Step next = std::move(queued_.front());
    queued_.pop_front();
    // The queued step's perform() first finishes the transition just started, even an animated
    // one.
    perform(std::move(next));
}

void TransitionRunner::endAfter(bool animated, Step end) {
    schedule(animated, std::move(end));
}

void TransitionRunner::hold(Step end) {
    finishNow();
    pending_ = std::move(end);
    held_ = true;
}

void TransitionRunner::release(bool animated, Step end) {
    if (!held_) return;
    held_ = false;
    // Clears the held end so that finishNow inside schedule does not run it before the real one.
    pending_ = {};
    schedule(animated, std::move(end));
}

void TransitionRunner::schedule(bool animated, Step end) {
    finishNow();
    pending_ = std::move(end);
    if (!animated) {
        runPending();
        return;
    }
    timer_ = environment_.mainQueue().postAfter(duration(), [this] {
        timer_ = 0;
        runPending();
    });
}

void TransitionRunner::finishNow() {
    if (timer_ != 0) {
        environment_.mainQueue().cancel(timer_);
        timer_ = 0;
    }
    runPending();
}

void TransitionRunner::runPending() {
    if (!pending_) return;
    // Emptied before the call, so the end step can register a new end without it being lost.
    Step end = std::move(pending_);
    pending_ = {};
    held_ = false;
    end();
}

}  // namespace platform
