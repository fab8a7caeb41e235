/*
 * Carries the state of one transition and two lists of handlers. interactionEnded runs the first
 * list once, at the end of the user's part, and transitionCompleted runs the second when the
 * transition is over.
 */
#include "platform/screen/TransitionCoordinator.h"

namespace platform {

TransitionCoordinator::TransitionCoordinator(bool animated, bool interactive, double duration)
    : animated_(animated),
      interactive_(interactive),
      initiallyInteractive_(interactive),
      duration_(duration) {}

void TransitionCoordinator::notifyWhenInteractionChanges(Handler handler) {
    if (interactive_ && handler) interactionHandlers_.push_back(std::move(handler));
}

void TransitionCoordinator::animateAlongsideTransition(const Handler& animation,
                                                       Handler completion) {
    if (animation) animation(*this);
    if (completion) completionHandlers_.push_back(std::move(completion));
}

void TransitionCoordinator::interactionEnded(bool cancelled) {
    if (!interactive_) return;
    // The state is final before the handlers run, so they read the true result from isCancelled().
    interactive_ = false;
    cancelled_ = cancelled;
    auto handlers = std::move(interactionHandlers_);
    interactionHandlers_.clear();
    for (const auto& handler : handlers) handler(*this);
}

void TransitionCoordinator::transitionCompleted() {
    // The list is taken out first, so a handler added meanwhile cannot disturb the loop; it waits
    // in the member list.
    auto handlers = std::move(completionHandlers_);
    completionHandlers_.clear();
    for (const auto& handler : handlers) handler(*this);
}

}  // namespace platform
