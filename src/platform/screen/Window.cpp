/*
 * Keeps one root screen and the chain of screens presented above it in step with the window's own
 * view. Changes of the root and the first showing go through the transition runner and end in
 * showRoot, which does nothing until there is a root. The visible flag decides whether a new root
 * appears at once or waits for makeKeyAndVisible. Rotation works on a list of the showing screens
 * taken beforehand.
 */
#include "platform/screen/Window.h"

#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/ViewController.h"

namespace platform {
namespace {

// Goes depth first, so a container comes before its children; a hidden screen cuts off its whole
// subtree.
void collectShowing(const std::shared_ptr<ViewController>& screen,
                    std::vector<std::shared_ptr<ViewController>>& out) {
    if (!screen || !screen->isShowing()) return;
    out.push_back(screen);
    for (const auto& child : screen->childViewControllers()) {
        if (child->isShowing()) collectShowing(child, out);
    }
}

}  // namespace

Window::Window(Size size) : Window(ScreenEnvironment::current(), size) {}

Window::Window(ScreenEnvironment& environment, Size size)
    : environment_(environment),
      view_(std::make_shared<View>(Rect{{0, 0}, size})),
      transitions_(environment) {
    view_->setRenderer(environment.renderer());
}

// The root is shared and may outlive the window, so its back pointer is cleared, as is the
// environment's key window if it is this one.
Window::~Window() {
    if (root_) root_->window_ = nullptr;
    if (environment_.keyWindow() == this) environment_.setKeyWindow(nullptr);
}

// The checks run before the transition step, so true means the root was accepted. A root already
// attached to a window, this one included, is refused; null is accepted and empties the window.
bool Window::setRootViewController(std::shared_ptr<ViewController> root) {
    if (root &&
        (root->parent_ != nullptr || root->presenting_ != nullptr || root->window_ != nullptr))
        return false;
    transitions_.perform([this, root] {
        auto old = root_;
        if (old == root) return;
        if (old) {
            hideHierarchy(old);
            old->window_ = nullptr;
        }
        root_ = root;
        if (root_) root_->window_ = this;
        if (visible_) showRoot();
    });
    return true;
}

void Window::hideHierarchy(const std::shared_ptr<ViewController>& root) {
    // Each screen gets a full disappearance without animation. viewIfLoaded avoids creating a view
    // just to remove it, and only views mounted directly in the window's view are taken out.
    for (auto screen = root; screen; screen = screen->presentedViewController()) {
        screen->beginAppearanceTransition(false, false);
        screen->endAppearanceTransition();
        if (const auto& view = screen->viewIfLoaded(); view && view->superview() == view_)
            view->removeFromSuperview();
    }
}

void Window::makeKeyAndVisible() {
    environment_.setKeyWindow(this);
    if (visible_) return;
    visible_ = true;
    transitions_.perform([this] { showRoot(); });
}

void Window::showRoot() {
    if (!root_) return;
    // The view is asked for before the appearance transition begins, so it exists when it is
    // mounted between the begin and end calls.
    root_->view();
    root_->beginAppearanceTransition(true, false);
    ViewController::mountView(*root_, *view_, nullptr);
    root_->endAppearanceTransition();
}

bool Window::isKeyWindow() const {
    return environment_.keyWindow() == this;
}

std::shared_ptr<ViewController> Window::frontViewController() const {
    auto front = root_;
    while (front && front->presentedViewController()) front = front->presentedViewController();
    return front;
}

std::vector<std::shared_ptr<ViewController>> Window::showingViewControllers() const {
    std::vector<std::shared_ptr<ViewController>> showing;
    for (auto screen = root_; screen; screen = screen->presentedViewController())
        collectShowing(screen, showing);
    return showing;
}

void Window::setStatusBarStyle(StatusBarStyle style, bool /*animated*/) {
    statusBarStyle_ = style;
}

bool Window::rotateToInterfaceOrientation(InterfaceOrientation orientation) {
    auto front = frontViewController();
    if (orientation == orientation_) return true;
    if (front && (!front->shouldAutorotate() ||
                  (front->supportedInterfaceOrientations() & maskOf(orientation)) == 0))
        return false;
    // The list is taken once so that the same screens get both the will and the did call, even if
    // a callback changes the hierarchy.
    const auto showing = showingViewControllers();
    const double duration = environment_.transitionDuration();
    for (const auto& screen : showing)
        screen->willRotateToInterfaceOrientation(orientation, duration);
    const InterfaceOrientation from = orientation_;
    orientation_ = orientation;
    // Width and height swap only between portrait and landscape: 320 by 568 becomes 568 by 320. A
    // turn from one landscape side to the other keeps the size.
    if (isLandscape(from) != isLandscape(orientation)) {
        const Size size = view_->bounds().size;
        view_->setFrame({{0, 0}, {size.height, size.width}});
    }
    view_->layoutIfNeeded();
    for (const auto& screen : showing) screen->didRotateFromInterfaceOrientation(from);
    return true;
}

void Window::attemptRotationToDeviceOrientation() {
    Window* window = ScreenEnvironment::current().keyWindow();
    if (window == nullptr) return;
    auto front = window->frontViewController();
    if (!front || (front->supportedInterfaceOrientations() & maskOf(window->orientation_)) != 0) return;
    window->rotateToInterfaceOrientation(InterfaceOrientation::portrait);
}

}  // namespace platform
