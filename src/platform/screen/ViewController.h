#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen/InterfaceOrientation.h"
#include "platform/screen/NavigationItem.h"
#include "platform/screen/TabBarItem.h"
#include "platform/screen/TransitionCoordinator.h"
#include "platform/screen/View.h"

namespace platform {

class NavigationController;
class Storyboard;
class StoryboardSegue;
class TabBarController;
class TransitionRunner;
class Window;

// A screen: it owns its view and takes part in the platform's screen lifecycle. Screens are
// owned through std::shared_ptr (create them with std::make_shared): containers own their
// children, presenters own what they present, the window owns its root; the links back
// (parent, presenting screen, window) are non-owning and cleared when the owner goes.
//
// Lifecycle, in the platform's order:
//  - loadView() then viewDidLoad(), once, on the first access to view();
//  - on every transition that shows or hides the screen, while its window is visible:
//    viewWillAppear / viewWillDisappear synchronously inside the call that starts the
//    transition (push, pop, select, present, ...), the screen that goes first, then the one
//    that comes; then viewDidDisappear / viewDidAppear in the same order at the end of the
//    transition: at once when it is not animated, after the environment's transition duration
//    (ScreenEnvironment, 0.35 s) on the main queue when it is. A container gets the calls
//    before the children it shows. Screens outside a visible window get no appearance calls.
//  - completions of present / dismiss run on the main queue after the transition has ended
//    (on the next turn for transitions without animation).
// Main thread only.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    enum class AppearanceState { disappeared, appearing, appeared, disappearing };
    // Full screen hides the presenting screens (they get the disappearance calls); over full
    // screen keeps them showing underneath (alerts).
    enum class ModalPresentationStyle { fullScreen, overFullScreen };
    enum class ModalTransitionStyle { coverVertical, flipHorizontal, crossDissolve };
    enum RectEdge : unsigned {
        rectEdgeNone = 0,
        rectEdgeTop = 1,
        rectEdgeLeft = 2,
        rectEdgeBottom = 4,
        rectEdgeRight = 8,
        rectEdgeAll = 15
    };
    using Completion = std::function<void()>;

    static constexpr double statusBarHeight = 20;

    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The screen's class name for dumps; screens of the system name themselves.
    virtual std::string className() const { return "ViewController"; }

    // ---- The view.
    const std::shared_ptr<View>& view();
    const std::shared_ptr<View>& viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(std::shared_ptr<View> view);

    // ---- Platform calls; the base versions do nothing (loadView makes a plain view).
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void viewDidLayoutSubviews() {}
    virtual void willRotateToInterfaceOrientation(InterfaceOrientation /*orientation*/,
                                                  double /*duration*/) {}
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation /*from*/) {}
    virtual unsigned supportedInterfaceOrientations() const {
        return orientationMaskAllButUpsideDown;
    }
    virtual bool shouldAutorotate() const { return true; }
    // Asked before a segue that a storyboard control starts (triggerSegueWithIdentifier).
    virtual bool shouldPerformSegueWithIdentifier(const std::string& /*identifier*/,
                                                  const std::any& /*sender*/) {
        return true;
    }
    // Told before every segue from this screen, with its destination already made.
    virtual void prepareForSegue(StoryboardSegue& /*segue*/, const std::any& /*sender*/) {}

    // ---- Appearance. Containers and the window drive these; a call that does not change
    // the state (appearing twice) does nothing.
    AppearanceState appearanceState() const { return appearance_; }
    // Appearing or appeared.
    bool isShowing() const;
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    bool isMovingToParentViewController() const { return movingToParent_; }
    bool isMovingFromParentViewController() const { return movingFromParent_; }
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    // The running transition this screen takes part in (its own or its container's); none
    // outside a transition and for transitions without animation.
    std::shared_ptr<TransitionCoordinator> transitionCoordinator() const;

    // ---- Title and bar items. Setting the title also titles the navigation and tab items.
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    NavigationItem& navigationItem() { return *navigationItem_; }
    const std::shared_ptr<NavigationItem>& sharedNavigationItem() const { return navigationItem_; }
    TabBarItem& tabBarItem() { return *tabBarItem_; }
    const std::shared_ptr<TabBarItem>& sharedTabBarItem() const { return tabBarItem_; }
    void setTabBarItem(std::shared_ptr<TabBarItem> item);
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    unsigned edgesForExtendedLayout() const { return extendedEdges_; }
    void setEdgesForExtendedLayout(unsigned edges) { extendedEdges_ = edges; }
    // Height above the content covered by the status bar and a shown navigation bar.
    double topLayoutGuideLength() const;

    // ---- Family.
    std::shared_ptr<ViewController> parentViewController() const;
    // The nearest navigation (tab bar) controller among the parents.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const {
        return children_;
    }
    // For screens that contain others of their own: the child's appearance follows this one's
    // while its view is inside this screen's view.
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    // The window showing this screen's hierarchy, if any.
    Window* window() const;

    // ---- Presentation. Presenting goes through the outermost container of this screen (the
    // presentation context), as on the platform: that one becomes the presenting screen. A
    // context that already presents a screen, or that is in no window, refuses (false, no
    // completion). dismiss dismisses what the context presents (with everything presented
    // above it) or, when it presents nothing, the context itself; false when there is nothing.
    std::shared_ptr<ViewController> presentingViewController() const;
    std::shared_ptr<ViewController> presentedViewController() const;
    bool presentViewController(std::shared_ptr<ViewController> screen, bool animated,
                               Completion completion = {});
    bool dismissViewControllerAnimated(bool animated, Completion completion = {});
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }

    // ---- Storyboard and segues (screens made by a storyboard know it and their scene).
    const std::shared_ptr<Storyboard>& storyboard() const { return storyboard_; }
    const std::string& storyboardIdentifier() const { return sceneIdentifier_; }
    // Performs the segue of this screen's scene: makes the destination, calls
    // prepareForSegue, then pushes it onto this screen's navigation stack (or presents it when
    // there is none) or presents it, animated. Like the platform's programmatic call it does
    // not ask shouldPerformSegueWithIdentifier. False for a segue the scene does not have.
    bool performSegueWithIdentifier(const std::string& identifier, const std::any& sender);
    // What a storyboard-connected control (a button, a table row) does: asks
    // shouldPerformSegueWithIdentifier first and performs the segue only when it agrees.
    bool triggerSegueWithIdentifier(const std::string& identifier, const std::any& sender);

protected:
    using Step = std::function<void()>;

    // The children whose appearance follows this screen's (containers show one).
    virtual std::vector<std::shared_ptr<ViewController>> appearanceChildren() const;
    // Container support.
    void adoptChild(const std::shared_ptr<ViewController>& child);
    // Makes the list the children, in order; those no longer in it are returned and keep their
    // parent link until finishRemovingChild.
    std::vector<std::shared_ptr<ViewController>> replaceChildren(
        const std::vector<std::shared_ptr<ViewController>>& children);
    // The child leaves the list of children at once and keeps its parent link until
    // finishRemovingChild (the end of the transition that takes it away).
    void beginRemovingChild(const std::shared_ptr<ViewController>& child);
    void finishRemovingChild(ViewController& child);
    static void setMovingToParent(ViewController& child, bool moving) {
        child.movingToParent_ = moving;
    }
    static void setMovingFromParent(ViewController& child, bool moving) {
        child.movingFromParent_ = moving;
    }
    static void setTransitionCoordinator(ViewController& screen,
                                         std::shared_ptr<TransitionCoordinator> c) {
        screen.coordinator_ = std::move(c);
    }
    // Runs a transition through the window's runner (or at once outside a window).
    void withTransitions(const Step& start);
    TransitionRunner* transitionRunner() const;
    // Makes the child's view fill the container view, below the given subview (or on top).
    static void mountView(ViewController& child, View& container,
                          const std::shared_ptr<View>& below);
    static void unmountView(ViewController& child, const View& container);
    // Tells the tab bar controller above, if any, to apply the bottom-bar rule again.
    void stackChanged();

private:
    friend class Storyboard;
    friend class Window;
    friend class ModalPresentation;

    ViewController* presentationContext();
    void callWillAppearance(bool appearing, bool animated);
    void forEachAppearanceChild(const std::function<void(ViewController&)>& action) const;

    std::shared_ptr<View> view_;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    bool hidesBottomBarWhenPushed_ = false;
    unsigned extendedEdges_ = rectEdgeAll;

    AppearanceState appearance_ = AppearanceState::disappeared;
    bool appearanceAnimated_ = false;
    bool movingToParent_ = false;
    bool movingFromParent_ = false;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    std::shared_ptr<TransitionCoordinator> coordinator_;

    ViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::vector<std::shared_ptr<ViewController>> leaving_;
    Window* window_ = nullptr;

    std::shared_ptr<ViewController> presented_;
    ViewController* presenting_ = nullptr;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::fullScreen;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::coverVertical;

    std::shared_ptr<Storyboard> storyboard_;
    std::string sceneIdentifier_;
};

}  // namespace platform
