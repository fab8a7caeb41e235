#pragma once

#include <functional>
#include <vector>

namespace platform {

// Describes a running screen transition to the screens taking part in it (their
// transitionCoordinator() during the will-calls). An interactive transition (a swipe back)
// tells when the user's interaction ends and whether it was cancelled.
class TransitionCoordinator {
public:
    using Handler = std::function<void(const TransitionCoordinator&)>;

    TransitionCoordinator(bool animated, bool interactive, double duration);
    TransitionCoordinator(const TransitionCoordinator&) = delete;
    TransitionCoordinator& operator=(const TransitionCoordinator&) = delete;

    bool isAnimated() const { return animated_; }
    // True while the user still drives the transition.
    bool isInteractive() const { return interactive_; }
    bool initiallyInteractive() const { return initiallyInteractive_; }
    bool isCancelled() const { return cancelled_; }
    double transitionDuration() const { return duration_; }

    // Runs when the interaction ends (finished or cancelled); never for a transition that was
    // not interactive.
    void notifyWhenInteractionChanges(Handler handler);
    // Runs the animation at once (the model changes are final) and the completion when the
    // transition is over, before the did-calls.
    void animateAlongsideTransition(const Handler& animation, Handler completion);

    // Driven by the container that runs the transition.
    void interactionEnded(bool cancelled);
    void transitionCompleted();

private:
    bool animated_;
    bool interactive_;
    bool initiallyInteractive_;
    bool cancelled_ = false;
    double duration_;
    std::vector<Handler> interactionHandlers_;
    std::vector<Handler> completionHandlers_;
};

}  // namespace platform
