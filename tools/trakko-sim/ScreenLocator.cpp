/*
 * Finds screens, alerts and views by walking from the key window's root screen. presentedChain
 * follows the screens presented above the root, layers turns that chain around and reduces each
 * entry to its visible content, and the front lookups take the first match. Nothing is cached, so
 * each call walks the hierarchy as it stands, and a missing window flows through as null or an
 * empty list.
 */
#include "ScreenLocator.h"

#include <algorithm>

#include "NamedViews.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/OverlayView.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/TabBarController.h"
#include "platform/screen/TableView.h"
#include "platform/screen/Window.h"
#include "platform/web/WebView.h"

namespace sim::ScreenLocator {
namespace {

using platform::ViewController;
using ScreenPtr = std::shared_ptr<ViewController>;

// Tests the view itself before its subviews, and finishes one subview's whole subtree before the
// next, so a deep match in an early subview beats a shallow one in a later subview.
template <class T>
std::shared_ptr<T> firstViewOf(const std::shared_ptr<platform::View>& view) {
    if (!view) return nullptr;
    if (auto found = std::dynamic_pointer_cast<T>(view)) return found;
    for (const auto& subview : view->subviews()) {
        if (auto found = firstViewOf<T>(subview)) return found;
    }
    return nullptr;
}

bool isAlert(const ScreenPtr& screen) { return std::dynamic_pointer_cast<platform::AlertController>(screen) != nullptr; }

// Adds the screen before its children, which gives allScreens its order of containers first.
void collect(const ScreenPtr& screen, std::vector<ScreenPtr>& screens) {
    if (!screen) return;
    screens.push_back(screen);
    for (const auto& child : screen->childViewControllers()) collect(child, screens);
}

}  // namespace

platform::Window* window() { return platform::ScreenEnvironment::current().keyWindow(); }

ScreenPtr rootScreen() {
    platform::Window* key = window();
    return key ? key->rootViewController() : nullptr;
}

// Null also when the root is some other kind of screen, so callers must check before use.
std::shared_ptr<platform::TabBarController> tabScreen() {
    return std::dynamic_pointer_cast<platform::TabBarController>(rootScreen());
}

std::vector<ScreenPtr> presentedChain() {
    std::vector<ScreenPtr> chain;
    auto root = rootScreen();
    // Starts at what the root presents, so the root itself is not in the chain; without a root the
    // loop does not run.
    for (auto screen = root ? root->presentedViewController() : nullptr; screen; screen = screen->presentedViewController()) {
        chain.push_back(screen);
    }
    return chain;
}

// Recurses because containers nest: a tab screen leads to its selected navigation stack, and that
// to its top screen. A container with nothing to show stands for itself, so a non-null screen
// never gives null.
ScreenPtr visibleContent(const ScreenPtr& screen) {
    if (auto stack = std::dynamic_pointer_cast<platform::NavigationController>(screen)) {
        auto top = stack->topViewController();
        return top ? visibleContent(top) : screen;
    }
    if (auto tabs = std::dynamic_pointer_cast<platform::TabBarController>(screen)) {
        auto selected = tabs->selectedViewController();
        return selected ? visibleContent(selected) : screen;
    }
    return screen;
}

std::vector<ScreenPtr> layers() {
    std::vector<ScreenPtr> result;
    auto chain = presentedChain();
    // The chain runs back to front, so it is read in reverse; the root goes in last, as the layer
    // behind all others.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!isAlert(*it)) result.push_back(visibleContent(*it));
    }
    if (auto root = rootScreen()) result.push_back(visibleContent(root));
    return result;
}

ScreenPtr frontScreen() {
    auto all = layers();
    return all.empty() ? nullptr : all.front();
}

std::shared_ptr<platform::NavigationController> frontmostNavigationController() {
    for (const auto& layer : layers()) {
        // Asks the visible content for its enclosing stack, so a front layer without one is passed
        // over and the stack of a layer behind it may be returned.
        if (auto stack = layer->navigationController()) return stack;
    }
    return nullptr;
}

std::shared_ptr<platform::AlertView> frontAlertView() {
    const auto& shown = platform::ScreenEnvironment::current().visibleAlertViews();
    return shown.empty() ? nullptr : shown.back();
}

std::shared_ptr<platform::AlertController> frontAlertController() {
    auto chain = presentedChain();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (auto alert = std::dynamic_pointer_cast<platform::AlertController>(*it)) return alert;
    }
    return nullptr;
}

// Uses the view only if it is loaded, so looking for a web view does not itself load the screen;
// an unloaded screen gives null.
std::shared_ptr<platform::WebView> webViewIn(ViewController& screen) {
    return firstViewOf<platform::WebView>(screen.viewIfLoaded());
}

std::shared_ptr<platform::TableView> tableViewIn(ViewController& screen) {
    return firstViewOf<platform::TableView>(screen.viewIfLoaded());
}

// Keeps two candidates during the walk, the first table inside an overlay and the first one
// elsewhere, and chooses at the end. An overlay's table thus wins even if a content table was met
// earlier, and an overlay without a table falls back to the content.
std::shared_ptr<platform::TableView> frontTableIn(ViewController& screen) {
    std::shared_ptr<platform::TableView> content;
    std::shared_ptr<platform::TableView> overlay;
    NamedViews::forEachVisible(screen.viewIfLoaded(), [&](const std::shared_ptr<platform::View>& view) {
        if (std::dynamic_pointer_cast<platform::OverlayView>(view)) {
            NamedViews::forEachVisible(view, [&overlay](const std::shared_ptr<platform::View>& inner) {
                if (!overlay) overlay = std::dynamic_pointer_cast<platform::TableView>(inner);
                return !overlay;
            });
            return false;
        }
        if (!content) content = std::dynamic_pointer_cast<platform::TableView>(view);
        return true;
    });
    return overlay ? overlay : content;
}

std::vector<ScreenPtr> allScreens() {
    std::vector<ScreenPtr> screens;
    collect(rootScreen(), screens);
    for (const auto& presented : presentedChain()) collect(presented, screens);
    return screens;
}

// Climbs from the view's parent, so the nearest screen is found before the containers around it. A
// screen's own root view is therefore attributed to an enclosing screen, not to that screen.
ScreenPtr ownerOf(const platform::View& view) {
    const auto screens = allScreens();
    for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
        const auto owner = std::find_if(screens.begin(), screens.end(), [&ancestor](const ScreenPtr& screen) {
            // The ancestor is never null here, so a screen whose view is not loaded cannot match.
            return screen->viewIfLoaded() == ancestor;
        });
        if (owner != screens.end()) return *owner;
    }
    return nullptr;
}

}  // namespace sim::ScreenLocator
