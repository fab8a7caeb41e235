/*
 * Presents and dismisses screens in two steps. The public call checks the request and passes the
 * work to withTransitions; startPresenting or startDismissing then checks again, since things may
 * have changed before it runs. These begin the appearance calls and leave the ending ones, the
 * clean-up and the completion to a closure given to the TransitionRunner. The closures hold shared
 * pointers, so the screens stay alive until the transition has ended.
 */
#include "platform/screen/ModalPresentation.h"

#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/TransitionRunner.h"
#include "platform/screen/ViewController.h"
#include "platform/screen/Window.h"

namespace platform {
namespace {

std::shared_ptr<TransitionCoordinator> coordinatorFor(bool animated,
                                                      const TransitionRunner& runner) {
    return animated ? std::make_shared<TransitionCoordinator>(true, false, runner.duration())
                    : nullptr;
}

}  // namespace

// Brings a running transition to its end, so that the checks that follow see settled links. A held
// one, such as a swipe back in progress, is left alone.
void ModalPresentation::finishPendingTransition(ViewController& screen) {
    TransitionRunner* runner = screen.transitionRunner();
    if (runner != nullptr && !runner->isHeld()) runner->finishNow();
}

// Handed to the window's main queue instead of being called directly from the transition's closing
// steps. The queue is reached through the window, so a screen without one posts nothing.
void ModalPresentation::post(ViewController& screen, Completion completion) {
    if (!completion) return;
    if (Window* window = screen.window())
        window->environment().mainQueue().post(std::move(completion));
}

bool ModalPresentation::present(ViewController& from, std::shared_ptr<ViewController> screen,
                                bool animated, Completion completion) {
    finishPendingTransition(from);
    ViewController* context = from.presentationContext();
    if (!screen || screen.get() == context || context->presented_ || context->window() == nullptr)
        return false;
    // A screen with a parent, a presenter or a window is already in use elsewhere, and presenting
    // it would give it two places in the tree.
    if (screen->parent_ != nullptr || screen->presenting_ != nullptr || screen->window_ != nullptr)
        return false;
    // Linked before the transition starts, so another present() on this context is refused even
    // while this one is still waiting.
    context->presented_ = screen;
    screen->presenting_ = context;
    auto keepContext = context->shared_from_this();
    context->withTransitions(
        [keepContext, screen, animated, completion = std::move(completion)]() mutable {
            startPresenting(*keepContext, screen, animated, std::move(completion));
        });
    return true;
}

void ModalPresentation::startPresenting(ViewController& context,
                                        const std::shared_ptr<ViewController>& screen,
                                        bool animated, Completion completion) {
    // The link may have been cleared or replaced while this waited; then this presentation no
    // longer applies.
    if (context.presented_ != screen) return;
    Window* window = context.window();
    if (window == nullptr) {
        // Both links are undone, or the context would count as presenting and refuse later
        // requests.
        context.presented_ = nullptr;
        screen->presenting_ = nullptr;
        return;
    }
    TransitionRunner& runner = window->transitions();
    auto coordinator = coordinatorFor(animated, runner);
    const bool hidesContext =
        screen->modalPresentationStyle() == ViewController::ModalPresentationStyle::fullScreen;
    // Loads the view before the appearance calls, so the screen can rely on having it when they
    // arrive.
    screen->view();
    screen->beingPresented_ = true;
    screen->coordinator_ = coordinator;
    if (hidesContext) {
        context.coordinator_ = coordinator;
        // The context starts to disappear before the new screen starts to appear. An
        // over-full-screen presentation skips this, and the closure skips the matching end call by
        // the same flag.
        context.beginAppearanceTransition(false, animated);
    }
    screen->beginAppearanceTransition(true, animated);
    ViewController::mountView(*screen, *window->view(), nullptr);
    auto keepContext = context.shared_from_this();
    runner.endAfter(animated, [keepContext, screen, coordinator, hidesContext,
                               completion = std::move(completion)]() mutable {
        if (coordinator) coordinator->transitionCompleted();
        if (hidesContext) keepContext->endAppearanceTransition();
        screen->endAppearanceTransition();
        screen->beingPresented_ = false;
        screen->coordinator_ = nullptr;
        keepContext->coordinator_ = nullptr;
        post(*keepContext, std::move(completion));
    });
}

// A context that has presented something dismisses that; otherwise its own presenter dismisses it.
// If A presents B and B presents C, a call from B or from C removes C, while a call from A removes
// both B and C.
bool ModalPresentation::dismiss(ViewController& from, bool animated, Completion completion) {
    finishPendingTransition(from);
    ViewController* context = from.presentationContext();
    std::shared_ptr<ViewController> target;
    ViewController* presenter = nullptr;
    if (context->presented_) {
        presenter = context;
        target = context->presented_;
    } else if (context->presenting_ != nullptr) {
        presenter = context->presenting_;
        target = context->shared_from_this();
    } else {
        return false;
    }
    if (presenter->window() == nullptr) return false;
    auto keepPresenter = presenter->shared_from_this();
    presenter->withTransitions(
        [keepPresenter, target, animated, completion = std::move(completion)]() mutable {
            startDismissing(*keepPresenter, target, animated, std::move(completion));
        });
    return true;
}

std::vector<std::shared_ptr<ViewController>> ModalPresentation::chainFrom(
    const std::shared_ptr<ViewController>& target) {
    std::vector<std::shared_ptr<ViewController>> chain;
    for (auto screen = target; screen; screen = screen->presented_) chain.push_back(screen);
    return chain;
}

void ModalPresentation::startDismissing(ViewController& presenter,
                                        const std::shared_ptr<ViewController>& target,
                                        bool animated, Completion completion) {
    Window* window = presenter.window();
    // Also stops a second dismissal of a target that is already on its way out, which would begin
    // its appearance calls twice.
    if (window == nullptr || presenter.presented_ != target || target->beingDismissed_) return;
    TransitionRunner& runner = window->transitions();
    auto coordinator = coordinatorFor(animated, runner);
    const auto chain = chainFrom(target);
    target->beingDismissed_ = true;
    // Topmost first: with B presenting C, C begins to disappear before B. The closure ends the
    // calls in the same order.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->coordinator_ = coordinator;
        (*it)->beginAppearanceTransition(false, animated);
    }
    // A presenter hidden by a full-screen presentation has to appear again; one still showing
    // underneath gets no appearance calls. The answer is kept for the closure, as it may differ by
    // then.
    const bool revealsPresenter = !presenter.isShowing();
    if (revealsPresenter) {
        presenter.coordinator_ = coordinator;
        presenter.beginAppearanceTransition(true, animated);
    }
    auto keepPresenter = presenter.shared_from_this();
    runner.endAfter(animated, [keepPresenter, chain, coordinator, revealsPresenter,
                               completion = std::move(completion)]() mutable {
        if (coordinator) coordinator->transitionCompleted();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->endAppearanceTransition();
        if (revealsPresenter) keepPresenter->endAppearanceTransition();
        for (const auto& screen : chain) {
            // The window is looked up again because the presenter may have lost it during the
            // transition; the links are cleared either way.
            if (Window* window = keepPresenter->window())
                ViewController::unmountView(*screen, *window->view());
            screen->presenting_ = nullptr;
            screen->presented_ = nullptr;
            screen->coordinator_ = nullptr;
        }
        chain.front()->beingDismissed_ = false;
        // Clearing this link lets the presenter present again, and it happens before the
        // completion is posted, so the completion may do so.
        keepPresenter->presented_ = nullptr;
        keepPresenter->coordinator_ = nullptr;
        post(*keepPresenter, std::move(completion));
    });
}

}  // namespace platform
