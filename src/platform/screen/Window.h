#pragma once

#include <memory>
#include <vector>

#include "platform/screen/Geometry.h"
#include "platform/screen/InterfaceOrientation.h"
#include "platform/screen/TransitionRunner.h"
#include "platform/screen/View.h"

namespace platform {

class ScreenEnvironment;
class ViewController;

// The window of the application: it owns the root screen, shows the root's view and the
// views of presented screens above it in its own view, and runs the screen transitions of its
// hierarchy one at a time (TransitionRunner). The root screen gets its appearance calls when
// the window becomes visible. Main thread only.
class Window {
public:
    enum class StatusBarStyle { defaultStyle, lightContent };

    explicit Window(Size size = {320, 568});
    Window(ScreenEnvironment& environment, Size size);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    ScreenEnvironment& environment() { return environment_; }
    TransitionRunner& transitions() { return transitions_; }
    // The window's own view; the environment's renderer is attached to it.
    const std::shared_ptr<View>& view() const { return view_; }
    Rect bounds() const { return view_->bounds(); }

    // Replacing the root of a visible window makes the old hierarchy disappear and the new
    // one appear, without animation. A screen that has a parent or is presented is refused.
    bool setRootViewController(std::shared_ptr<ViewController> root);
    const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
    void makeKeyAndVisible();
    bool isVisible() const { return visible_; }
    bool isKeyWindow() const;

    // The screen presented last, above the root (the root when nothing is presented).
    std::shared_ptr<ViewController> frontViewController() const;
    // Every screen that is showing now, outermost first (containers before their children,
    // the root's hierarchy before what is presented above it).
    std::vector<std::shared_ptr<ViewController>> showingViewControllers() const;

    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style, bool animated = false);
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }

    // Turns the interface when the front screen allows the orientation (and autorotates):
    // the showing screens get willRotate..., the window's size turns between portrait and
    // landscape, the views follow, then didRotate.... False when refused.
    InterfaceOrientation interfaceOrientation() const { return orientation_; }
    bool rotateToInterfaceOrientation(InterfaceOrientation orientation);
    // The key window turns to portrait when its front screen no longer allows the orientation
    // it shows (a portrait-only screen presented in landscape).
    static void attemptRotationToDeviceOrientation();

private:
    void showRoot();
    void hideHierarchy(const std::shared_ptr<ViewController>& root);

    ScreenEnvironment& environment_;
    std::shared_ptr<View> view_;
    TransitionRunner transitions_;
    std::shared_ptr<ViewController> root_;
    bool visible_ = false;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::defaultStyle;
    bool statusBarHidden_ = false;
    InterfaceOrientation orientation_ = InterfaceOrientation::portrait;
};

}  // namespace platform
