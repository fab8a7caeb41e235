#pragma once

#include <memory>
#include <vector>

#include "platform/screen/GestureRecognizer.h"
#include "platform/screen/NavigationBar.h"
#include "platform/screen/NavigationControllerDelegate.h"
#include "platform/screen/ViewController.h"

namespace platform {

// A stack of screens with a navigation bar; only the top screen's view is shown.
//
// Every change of the stack takes effect at once (viewControllers() answers the new stack
// when the call returns) and, while the stack is showing, moves from the old top to the new
// top: the old top gets viewWillDisappear, then the new top viewWillAppear (its view loaded
// first), both inside the call; at the end of the transition the old top gets
// viewDidDisappear and the new top viewDidAppear (see ViewController for the timing). Screens
// taken off keep navigationController() until that end. The delegate hears willShow before the
// appearance calls and didShow after them.
//
// The interactive swipe back: beginInteractivePop() takes the top screen off the stack and
// starts the transition as an interactive one (the top gets viewWillDisappear, the screen
// below viewWillAppear; their transitionCoordinator() is interactive). finishInteractivePop()
// ends the interaction (coordinator not cancelled) and completes the pop after the transition
// duration: viewDidDisappear, then viewDidAppear. cancelInteractivePop() ends the interaction
// as cancelled and puts the top screen back at once; after the transition duration the lower
// screen gets viewWillDisappear and viewDidDisappear, then the top viewWillAppear and
// viewDidAppear. Any other transition started meanwhile cancels the swipe first.
class NavigationController : public ViewController {
public:
    NavigationController();
    explicit NavigationController(std::shared_ptr<ViewController> root);
    std::string className() const override { return "NavigationController"; }
    // The delegate's answer when it gives one.
    unsigned supportedInterfaceOrientations() const override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const {
        return childViewControllers();
    }
    std::shared_ptr<ViewController> topViewController() const;
    // What the stack presents when it does, else its top screen.
    std::shared_ptr<ViewController> visibleViewController() const;

    // False for a null screen, one already in a stack or presented, or a navigation controller.
    // (Asked for from inside a lifecycle call, the change follows the running transition and
    // the answer is true; see TransitionRunner.)
    bool pushViewController(std::shared_ptr<ViewController> screen, bool animated);
    // The screen taken off; none when only the root is left.
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    // Nothing when the screen is not in the stack.
    std::vector<std::shared_ptr<ViewController>> popToViewController(
        const std::shared_ptr<ViewController>& screen, bool animated);
    // False (and no change) when the list holds a null screen, a screen twice, or a screen that
    // belongs to another container or is presented.
    bool setViewControllers(std::vector<std::shared_ptr<ViewController>> screens, bool animated);

    NavigationBar& navigationBar() { return *bar_; }
    bool isNavigationBarHidden() const { return bar_->isHidden(); }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }

    GestureRecognizer& interactivePopGestureRecognizer() { return popGesture_; }
    // False when the stack is not showing, has only its root, or the gesture may not begin.
    bool beginInteractivePop();
    bool finishInteractivePop();
    bool cancelInteractivePop();
    bool isInteractivePopInProgress() const { return swipe_ != nullptr; }

protected:
    void loadView() override;
    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;

private:
    using Stack = std::vector<std::shared_ptr<ViewController>>;
    struct Swipe;

    bool acceptable(const Stack& stack) const;
    void changeStack(Stack stack, bool animated);
    Stack adoptStack(const Stack& stack);
    void move(const std::shared_ptr<ViewController>& from,
              const std::shared_ptr<ViewController>& to, const Stack& removed, bool animated);
    void endMove(const std::shared_ptr<ViewController>& from,
                 const std::shared_ptr<ViewController>& to, const Stack& removed,
                 const std::shared_ptr<TransitionCoordinator>& coordinator, bool animated);
    void finishRemovals(const Stack& removed, const std::shared_ptr<ViewController>& top);
    void swapShownView(const std::shared_ptr<ViewController>& from,
                       const std::shared_ptr<ViewController>& to);
    void itemsChanged();
    void startSwipe();
    void restoreSwipedScreen();
    void endFinishedSwipe();
    void endCancelledSwipe();
    void willShow(ViewController& screen, bool animated);
    void didShow(ViewController& screen, bool animated);

    std::shared_ptr<NavigationBar> bar_;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
    GestureRecognizer popGesture_;
    std::shared_ptr<Swipe> swipe_;
};

}  // namespace platform
