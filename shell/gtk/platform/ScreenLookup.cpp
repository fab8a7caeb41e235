/*
 * Walks the screens from the window's root controller through children and presented screens, and
 * indexes navigation stacks by the ids of their bar and container views. The result is a snapshot
 * that holds until the next refresh(); its weak pointers keep no screen alive.
 */
#include "gtk/platform/ScreenLookup.h"

#include "platform/screen/AlertController.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/Window.h"

namespace platform::gtk {

void ScreenLookup::refresh(const Window* window) {
    bars_.clear();
    containers_.clear();
    alerts_.clear();
    if (window) visit(window->rootViewController());
}

void ScreenLookup::visit(const std::shared_ptr<ViewController>& screen) {
    if (!screen) return;
    if (auto stack = std::dynamic_pointer_cast<NavigationController>(screen)) {
        bars_[stack->navigationBar().id()] = stack;
        // Asks only for a loaded view, so that the lookup does not itself cause one to load.
        if (const auto& view = stack->viewIfLoaded()) containers_[view->id()] = stack;
    }
    if (auto alert = std::dynamic_pointer_cast<AlertController>(screen)) {
        if (!alert->isBeingDismissed()) alerts_.push_back(alert);
    }
    // Children come before the presented screen, so an alert presented on top of another is listed
    // after it.
    for (const auto& child : screen->childViewControllers()) visit(child);
    // Followed from its own presenter only, so that a presented screen which other screens report
    // too is not listed twice.
    if (auto presented = screen->presentedViewController(); presented && presented->presentingViewController() == screen)
        visit(presented);
}

std::shared_ptr<NavigationController> ScreenLookup::stackOfBar(std::uint64_t viewId) const {
    auto found = bars_.find(viewId);
    return found == bars_.end() ? nullptr : found->second.lock();
}

std::shared_ptr<NavigationController> ScreenLookup::stackOfContainer(std::uint64_t viewId) const {
    auto found = containers_.find(viewId);
    return found == containers_.end() ? nullptr : found->second.lock();
}

}  // namespace platform::gtk
