/*
 * Runs a stack of screens under a navigation bar, the last child being the top screen. Pushes,
 * pops and replacements build a new stack inside withTransitions and pass it to changeStack, which
 * swaps the children, updates the bar and then either runs a transition through move and endMove
 * or exchanges the views directly. An interactive pop has its own path: startSwipe takes the top
 * screen off at once and keeps it in swipe_, until finishing drops it or cancelling puts it back.
 */
#include "platform/screen/NavigationController.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/screen/TransitionRunner.h"

namespace platform {

// The state of one interactive pop, from its start until its closing transition has run. It keeps
// the top screen alive while that is no longer among the children.
struct NavigationController::Swipe {
    std::shared_ptr<ViewController> top;
    std::shared_ptr<ViewController> below;
    std::shared_ptr<TransitionCoordinator> coordinator;
    // Set once the swipe is finished or cancelled. swipe_ stays in place while the closing
    // animation runs, and this flag refuses a second ending in that time.
    bool ended = false;
};

NavigationController::NavigationController() : bar_(std::make_shared<NavigationBar>()) {}

unsigned NavigationController::supportedInterfaceOrientations() const {
    if (auto delegate = delegate_.lock()) {
        // An empty answer means the delegate has no opinion, and the base class decides.
        if (auto mask = delegate->navigationControllerSupportedInterfaceOrientations(*this)) return *mask;
    }
    return ViewController::supportedInterfaceOrientations();
}

NavigationController::NavigationController(std::shared_ptr<ViewController> root)
    : NavigationController() {
    // Sets the children directly instead of through setViewControllers(), because
    // shared_from_this() throws while the object is still being constructed. A root that is
    // refused leaves the stack empty.
    if (root && acceptable({root})) {
        replaceChildren({root});
        itemsChanged();
    }
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    const auto& stack = viewControllers();
    return stack.empty() ? nullptr : stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    auto presented = presentedViewController();
    return presented ? presented : topViewController();
}

void NavigationController::loadView() {
    auto view = std::make_shared<View>();
    setView(view);
    // The width starts at 0, like that of the new view, and flexibleWidth lets it follow.
    bar_->setFrame({0, statusBarHeight, 0, NavigationBar::height});
    bar_->setAutoresizingMask(View::flexibleWidth);
    view->addSubview(bar_);
    if (auto top = topViewController()) mountView(*top, *view, bar_);
}

// Covered screens are left out, since only the top one has its view mounted while the stack is at
// rest.
std::vector<std::shared_ptr<ViewController>> NavigationController::appearanceChildren() const {
    auto top = topViewController();
    if (!top) return {};
    return {top};
}

// Refuses null entries, nested navigation controllers, duplicates and screens that belong to
// another parent. A screen without a parent must also be neither presented nor in a window. Own
// children are exempt from that last test, because the top one is normally in the window already.
bool NavigationController::acceptable(const Stack& stack) const {
    std::set<const ViewController*> seen;
    for (const auto& screen : stack) {
        if (!screen || dynamic_cast<const NavigationController*>(screen.get()) != nullptr)
            return false;
        if (!seen.insert(screen.get()).second) return false;
        auto parent = screen->parentViewController();
        if (parent && parent.get() != this) return false;
        if (!parent && (screen->presentingViewController() || screen->window() != nullptr))
            return false;
    }
    return true;
}

bool NavigationController::pushViewController(std::shared_ptr<ViewController> screen,
                                              bool animated) {
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    // Empty until the closure has run, then true or false. It is shared because the closure may
    // outlive this call.
    auto accepted = std::make_shared<std::optional<bool>>();
    withTransitions([self, screen, animated, accepted] {
        *accepted = screen && !screen->parentViewController() && self->acceptable({screen});
        if (!**accepted) return;
        Stack stack = self->viewControllers();
        stack.push_back(screen);
        self->changeStack(std::move(stack), animated);
    });
    // If the closure is still waiting, the outcome is unknown and the call answers true.
    return accepted->value_or(true);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
    auto popped = std::make_shared<std::shared_ptr<ViewController>>();
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    withTransitions([self, popped, animated] {
        Stack stack = self->viewControllers();
        // The root screen is not popped, so with fewer than two screens the result stays null. It
        // is also null if the closure has not run by the time of the return.
        if (stack.size() < 2) return;
        *popped = stack.back();
        stack.pop_back();
        self->changeStack(std::move(stack), animated);
    });
    return *popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated) {
    const auto& stack = viewControllers();
    if (stack.empty()) return {};
    return popToViewController(stack.front(), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& screen, bool animated) {
    auto popped = std::make_shared<Stack>();
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    withTransitions([self, screen, popped, animated] {
        Stack stack = self->viewControllers();
        auto found = std::find(stack.begin(), stack.end(), screen);
        // Nothing happens when the screen is not on the stack or is already on top. Otherwise,
        // with A, B, C, D and B as the target, C and D are returned and A, B remain.
        if (found == stack.end() || found + 1 == stack.end()) return;
        popped->assign(found + 1, stack.end());
        stack.erase(found + 1, stack.end());
        self->changeStack(std::move(stack), animated);
    });
    return *popped;
}

bool NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> screens,
                                              bool animated) {
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    auto accepted = std::make_shared<std::optional<bool>>();
    withTransitions([self, screens = std::move(screens), animated, accepted] {
        *accepted = self->acceptable(screens);
        if (**accepted) self->changeStack(screens, animated);
    });
    return accepted->value_or(true);
}

// Must run inside withTransitions, so that it does not cut into a running transition. It ends in
// finishRemovals, either directly or later through endMove.
void NavigationController::changeStack(Stack stack, bool animated) {
    // A copy, because replaceChildren changes the list and the old one is needed to tell a new top
    // from an uncovered one.
    const Stack old = viewControllers();
    const auto oldTop = topViewController();
    const Stack removed = replaceChildren(stack);
    const auto newTop = topViewController();
    for (const auto& screen : removed) setMovingFromParent(*screen, true);
    // Only a top that was not on the old stack is arriving. After a pop from A, B to A, the screen
    // A was there before and is not marked.
    if (newTop && std::find(old.begin(), old.end(), newTop) == old.end())
        setMovingToParent(*newTop, true);
    itemsChanged();
    stackChanged();
    // A change below the same top, such as A, B, C to A, C, needs no transition. Off screen, the
    // views are exchanged without appearance calls.
    if (newTop != oldTop && isShowing() && transitionRunner() != nullptr) {
        move(oldTop, newTop, removed, animated);
        return;
    }
    if (newTop != oldTop) swapShownView(oldTop, newTop);
    finishRemovals(removed, newTop);
}

void NavigationController::move(const std::shared_ptr<ViewController>& from,
                                const std::shared_ptr<ViewController>& to, const Stack& removed,
                                bool animated) {
    TransitionRunner* runner = transitionRunner();
    auto coordinator =
        animated ? std::make_shared<TransitionCoordinator>(true, false, runner->duration())
                 : nullptr;
    setTransitionCoordinator(*this, coordinator);
    if (to) {
        willShow(*to, animated);
        // The delegate has been told by now, and the view is loaded before the appearance calls
        // begin.
        to->view();
    }
    if (from) from->beginAppearanceTransition(false, animated);
    if (to) {
        to->beginAppearanceTransition(true, animated);
        mountView(*to, *view(), bar_);
    }
    // The closure owns the controller and both screens, so a popped screen lives until endMove has
    // ended its appearance.
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    runner->endAfter(animated, [self, from, to, removed, coordinator, animated] {
        self->endMove(from, to, removed, coordinator, animated);
    });
}

void NavigationController::endMove(const std::shared_ptr<ViewController>& from,
                                   const std::shared_ptr<ViewController>& to, const Stack& removed,
                                   const std::shared_ptr<TransitionCoordinator>& coordinator,
                                   bool animated) {
    // The delegate's didShow comes last, once removals are complete and the coordinator is
    // cleared, so it meets a settled stack and can start another change.
    if (coordinator) coordinator->transitionCompleted();
    if (from) {
        unmountView(*from, *view());
        from->endAppearanceTransition();
    }
    if (to) to->endAppearanceTransition();
    finishRemovals(removed, to);
    setTransitionCoordinator(*this, nullptr);
    if (to) didShow(*to, animated);
}

// The moving flag is cleared after the removal, so a screen can still see during it that it is
// leaving its parent.
void NavigationController::finishRemovals(const Stack& removed,
                                          const std::shared_ptr<ViewController>& top) {
    for (const auto& screen : removed) {
        finishRemovingChild(*screen);
        setMovingFromParent(*screen, false);
    }
    if (top) setMovingToParent(*top, false);
}

void NavigationController::swapShownView(const std::shared_ptr<ViewController>& from,
                                         const std::shared_ptr<ViewController>& to) {
    // Without a loaded view there is nothing to exchange; loadView() later mounts whichever screen
    // is then on top.
    if (!isViewLoaded()) return;
    if (from) unmountView(*from, *view());
    if (to) mountView(*to, *view(), bar_);
}

// Reads the current children, so it has to follow replaceChildren. The order is kept, root first,
// as the bar takes its last item for the top one.
void NavigationController::itemsChanged() {
    std::vector<std::shared_ptr<NavigationItem>> items;
    for (const auto& screen : viewControllers()) items.push_back(screen->sharedNavigationItem());
    bar_->setItems(std::move(items));
}

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
    bar_->setHidden(hidden);
}

void NavigationController::willShow(ViewController& screen, bool animated) {
    if (auto delegate = delegate_.lock())
        delegate->navigationControllerWillShowViewController(*this, screen, animated);
}

void NavigationController::didShow(ViewController& screen, bool animated) {
    if (auto delegate = delegate_.lock())
        delegate->navigationControllerDidShowViewController(*this, screen, animated);
}

}  // namespace platform

namespace platform {

bool NavigationController::beginInteractivePop() {
    if (swipe_ || !isShowing() || transitionRunner() == nullptr || viewControllers().size() < 2)
        return false;
    // Asked after the other conditions, so the gesture's delegate is consulted only when there is
    // a screen to go back to.
    if (!popGesture_.shouldBegin()) return false;
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    withTransitions([self] {
        // Checked again, since the stack or the visibility may have changed before the closure
        // runs. The call answers true only if the swipe has started by its return.
        if (!self->swipe_ && self->isShowing() && self->viewControllers().size() >= 2)
            self->startSwipe();
    });
    return swipe_ != nullptr;
}

void NavigationController::startSwipe() {
    TransitionRunner* runner = transitionRunner();
    Stack stack = viewControllers();
    swipe_ = std::make_shared<Swipe>();
    swipe_->top = stack.back();
    swipe_->below = stack[stack.size() - 2];
    swipe_->coordinator = std::make_shared<TransitionCoordinator>(true, true, runner->duration());
    setTransitionCoordinator(*this, swipe_->coordinator);
    // The stack changes at the start of the swipe: with A, B it becomes A at once, and the bar
    // follows. B is not released as a child until endFinishedSwipe.
    stack.pop_back();
    replaceChildren(stack);
    setMovingFromParent(*swipe_->top, true);
    itemsChanged();
    stackChanged();
    willShow(*swipe_->below, true);
    swipe_->below->view();
    swipe_->top->beginAppearanceTransition(false, true);
    swipe_->below->beginAppearanceTransition(true, true);
    // Passes the top screen's view where move() passes the bar, because both screens are visible
    // during the swipe.
    mountView(*swipe_->below, *view(), swipe_->top->view());
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    // The closure undoes the swipe in one go, with the steps of cancelInteractivePop() but no
    // animated release between them.
    runner->hold([self] {
        self->swipe_->coordinator->interactionEnded(true);
        self->restoreSwipedScreen();
        self->endCancelledSwipe();
    });
}

bool NavigationController::finishInteractivePop() {
    if (!swipe_ || swipe_->ended) return false;
    swipe_->ended = true;
    swipe_->coordinator->interactionEnded(false);
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    // The stack already lacks the top screen, so only the closing steps are left for the end of
    // the animation.
    transitionRunner()->release(true, [self] { self->endFinishedSwipe(); });
    return true;
}

bool NavigationController::cancelInteractivePop() {
    if (!swipe_ || swipe_->ended) return false;
    swipe_->ended = true;
    swipe_->coordinator->interactionEnded(true);
    // The stack is put back before the animation runs, so callers see the old top again as soon as
    // this returns.
    restoreSwipedScreen();
    auto self = std::static_pointer_cast<NavigationController>(shared_from_this());
    transitionRunner()->release(true, [self] { self->endCancelledSwipe(); });
    return true;
}

void NavigationController::restoreSwipedScreen() {
    Stack stack = viewControllers();
    stack.push_back(swipe_->top);
    replaceChildren(stack);
    setMovingFromParent(*swipe_->top, false);
    itemsChanged();
    stackChanged();
}

void NavigationController::endFinishedSwipe() {
    // Taking the state out empties swipe_ first, so a new swipe can begin from the delegate's
    // didShow.
    auto swipe = std::move(swipe_);
    swipe->coordinator->transitionCompleted();
    unmountView(*swipe->top, *view());
    swipe->top->endAppearanceTransition();
    swipe->below->endAppearanceTransition();
    // No top is passed, because the uncovered screen was not marked as moving to its parent.
    finishRemovals({swipe->top}, nullptr);
    setTransitionCoordinator(*this, nullptr);
    didShow(*swipe->below, true);
}

void NavigationController::endCancelledSwipe() {
    auto swipe = std::move(swipe_);
    swipe->coordinator->transitionCompleted();
    // The lower screen had begun to appear and the top one to disappear. Each is turned round with
    // a begin call in the opposite direction and then ended, which leaves the top screen appeared
    // and the lower one gone.
    swipe->below->beginAppearanceTransition(false, true);
    swipe->below->endAppearanceTransition();
    swipe->top->beginAppearanceTransition(true, true);
    swipe->top->endAppearanceTransition();
    unmountView(*swipe->below, *view());
    setTransitionCoordinator(*this, nullptr);
    didShow(*swipe->top, true);
}

}  // namespace platform
