// Hiding and showing the tab screen's bar (the login page is shown full screen).
#include "web/RVNConsignmentViewController.h"

#include "platform/Environment.h"
#include "platform/Screen.h"
#include "platform/screen/TabBar.h"
#include "platform/screen/TabBarController.h"
#include "platform/screen/Window.h"

namespace {

const platform::Color hiddenTabBarBackground = platform::Color::fromRGB255(238, 238, 240);
constexpr double tabBarAnimationDuration = 0.5;

// The height of the screen in the interface's current orientation.
double screenHeight(const platform::Window* window) {
    if (window) return window->bounds().height();
    const platform::Screen* screen = platform::Environment::current().mainScreen();
    return screen ? screen->bounds().height : 0;
}

void animateUnless(bool animated, double duration, const std::function<void()>& changes) {
    if (animated) {
        platform::View::animateWithDuration(duration, changes);
    } else {
        changes();
    }
}

}  // namespace

void RVNConsignmentViewController::hideTabBar(bool animated) {
    const double height = screenHeight(window());
    animateUnless(animated, tabBarAnimationDuration, [this, height] { layoutTabScreen(height, height, true); });
}

void RVNConsignmentViewController::showTabBar(bool animated) {
    const double height = screenHeight(window()) - platform::TabBar::height;
    animateUnless(animated, tabBarAnimationDuration, [this, height] { layoutTabScreen(height, height, false); });
}

// Puts the tab bar's top at tabBarTop and makes the tab screen's other views contentHeight
// tall; the views that fill in for a hidden bar get its background colour.
void RVNConsignmentViewController::layoutTabScreen(double tabBarTop, double contentHeight, bool stretchContent) {
    const auto tabScreen = tabs();
    if (!tabScreen || contentHeight <= 0) return;
    platform::TabBar& bar = tabScreen->tabBar();
    for (const auto& subview : tabScreen->view()->subviews()) {
        platform::Rect frame = subview->frame();
        if (subview.get() == &bar) {
            frame.origin.y = tabBarTop;
        } else {
            frame.size.height = contentHeight;
            if (stretchContent) subview->setBackgroundColor(hiddenTabBarBackground);
        }
        subview->setFrame(frame);
    }
}
