/*
 * Keeps the child screens, the selected index, the tab bar and the mounted view in step. Changes
 * of the tabs or the selection are handed to withTransitions as steps; each updates the index,
 * syncs the bar and then calls move, which swaps the views and, while the container shows, wraps
 * the swap in appearance calls. Taps come from the bar through a handler and take the same path
 * once the delegate agrees. The controller must be owned by a shared_ptr before its tabs or
 * selection are set.
 */
#include "platform/screen/TabBarController.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/screen/NavigationController.h"
#include "platform/screen/TransitionRunner.h"

namespace platform {
namespace {

bool hidesBottomBar(const NavigationController& navigation) {
    const auto& stack = navigation.viewControllers();
    if (stack.empty()) return false;
    if (stack.back()->hidesBottomBarWhenPushed()) return true;
    // The root is skipped because it was not pushed; it counts just while it is on top, by the
    // check above. If only the root hides the bar, pushing a second screen shows it again; if the
    // second hides it, a third keeps it hidden.
    return std::any_of(stack.begin() + 1, stack.end(),
                       [](const std::shared_ptr<ViewController>& screen) {
                           return screen->hidesBottomBarWhenPushed();
                       });
}

}  // namespace

TabBarController::TabBarController() : tabBar_(std::make_shared<TabBar>()) {}

void TabBarController::loadView() {
    listenToTabBar();
    auto view = std::make_shared<View>();
    setView(view);
    // Placed for a view of zero height, with the bar's bottom edge on the view's. The flexible top
    // margin keeps it there: when the view grows to 480, the bar moves to y = 431.
    tabBar_->setFrame({0, -TabBar::height, 0, TabBar::height});
    tabBar_->setAutoresizingMask(View::flexibleWidth | View::flexibleTopMargin);
    view->addSubview(tabBar_);
    if (auto selected = selectedViewController()) mountView(*selected, *view, tabBar_);
}

void TabBarController::listenToTabBar() {
    // weak_from_this is still empty in the constructor, so the handler is installed later, from
    // loadView and setViewControllers. The weak pointer also avoids a cycle, as the controller
    // owns the bar that owns the handler.
    std::weak_ptr<ViewController> weakSelf = weak_from_this();
    tabBar_->setTapHandler([weakSelf](std::size_t index) {
        if (auto self = std::static_pointer_cast<TabBarController>(weakSelf.lock()))
            self->userTapped(index);
    });
}

std::vector<std::shared_ptr<ViewController>> TabBarController::appearanceChildren() const {
    auto selected = selectedViewController();
    if (!selected) return {};
    return {selected};
}

bool TabBarController::acceptable(
    const std::vector<std::shared_ptr<ViewController>>& screens) const {
    std::set<const ViewController*> seen;
    for (const auto& screen : screens) {
        if (!screen || !seen.insert(screen.get()).second) return false;
        auto parent = screen->parentViewController();
        if (parent && parent.get() != this) return false;
        // A screen that is already a tab here may stay although it is in a window. One without a
        // parent must be neither presented nor in a window.
        if (!parent && (screen->presentingViewController() || screen->window() != nullptr))
            return false;
    }
    return true;
}

bool TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> screens,
                                          bool /*animated*/) {
    listenToTabBar();
    auto self = std::static_pointer_cast<TabBarController>(shared_from_this());
    // Shared with the step, so it stays valid if the step runs after this call has returned. In
    // that case there is no verdict yet and the call returns true.
    auto accepted = std::make_shared<std::optional<bool>>();
    withTransitions([self, screens = std::move(screens), accepted] {
        *accepted = self->acceptable(screens);
        if (**accepted) self->replaceTabs(screens);
    });
    return accepted->value_or(true);
}

void TabBarController::replaceTabs(const std::vector<std::shared_ptr<ViewController>>& screens) {
    // Read before the children are replaced, because selected_ indexes the old list. With B
    // selected in A, B, C, the new tabs C, B give index 1, and C, D give 0.
    const auto oldSelected = selectedViewController();
    const auto removed = replaceChildren(screens);
    auto kept = std::find(screens.begin(), screens.end(), oldSelected);
    if (screens.empty()) {
        selected_ = noSelection;
    } else {
        selected_ = kept == screens.end() ? 0 : static_cast<std::size_t>(kept - screens.begin());
    }
    syncTabBar();
    move(oldSelected, selectedViewController());
    // Done after move, so a removed screen that was selected has its view swapped out first.
    for (const auto& screen : removed) finishRemovingChild(*screen);
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    const auto& screens = viewControllers();
    // noSelection is the largest size_t, so it fails this range check and yields null.
    return selected_ < screens.size() ? screens[selected_] : nullptr;
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& screen) {
    const auto& screens = viewControllers();
    auto found = std::find(screens.begin(), screens.end(), screen);
    if (found != screens.end()) setSelectedIndex(static_cast<std::size_t>(found - screens.begin()));
}

void TabBarController::setSelectedIndex(std::size_t index) {
    if (index >= viewControllers().size() || index == selected_) return;
    auto self = std::static_pointer_cast<TabBarController>(shared_from_this());
    withTransitions([self, index] { self->select(index); });
}

void TabBarController::select(std::size_t index) {
    // Checked again because the tabs or the selection may have changed between the request and
    // this step.
    if (index >= viewControllers().size() || index == selected_) return;
    const auto from = selectedViewController();
    selected_ = index;
    syncTabBar();
    move(from, selectedViewController());
}

void TabBarController::move(const std::shared_ptr<ViewController>& from,
                            const std::shared_ptr<ViewController>& to) {
    if (from == to) return;
    TransitionRunner* runner = transitionRunner();
    // Off screen the views are swapped without appearance calls.
    if (!isShowing() || runner == nullptr) {
        showSelectedView(from, to);
        return;
    }
    if (to) to->view();
    if (from) from->beginAppearanceTransition(false, false);
    if (to) to->beginAppearanceTransition(true, false);
    showSelectedView(from, to);
    // The captured pointers keep both screens alive until their transitions have ended.
    runner->endAfter(false, [from, to] {
        if (from) from->endAppearanceTransition();
        if (to) to->endAppearanceTransition();
    });
}

void TabBarController::showSelectedView(const std::shared_ptr<ViewController>& from,
                                        const std::shared_ptr<ViewController>& to) {
    // Nothing to swap before the view is loaded; loadView mounts the selected screen itself.
    if (!isViewLoaded()) return;
    // The flag describes the outgoing view, so it must not carry over to the incoming one.
    extendedOverTabBar_ = false;
    if (from) unmountView(*from, *view());
    if (to) mountView(*to, *view(), tabBar_);
}

void TabBarController::syncTabBar() {
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (const auto& screen : viewControllers()) items.push_back(screen->sharedTabBarItem());
    tabBar_->setItems(std::move(items));
    auto selected = selectedViewController();
    tabBar_->setSelectedItem(selected ? selected->sharedTabBarItem() : nullptr);
    updateTabBarVisibility();
}

void TabBarController::updateTabBarVisibility() {
    auto navigation = std::dynamic_pointer_cast<NavigationController>(selectedViewController());
    const bool hidden = navigation && hidesBottomBar(*navigation);
    if (hidden == tabBar_->isHidden()) return;
    tabBar_->setHidden(hidden);
    fitSelectedViewToTabBar();
}

void TabBarController::fitSelectedViewToTabBar() {
    auto selected = selectedViewController();
    if (!isViewLoaded() || !selected || !selected->isViewLoaded()) return;
    View& content = *selected->view();
    // During a tab change the bar is synced before the new view is mounted, so that view is left
    // to mountView.
    if (content.superview() != view()) return;
    const double bottom = view()->bounds().height();
    const double barTop = tabBar_->frame().origin.y;
    Rect frame = content.frame();
    // With a view 480 high and the bar at 431, content from 0 to 431 grows to 480, and shrinks
    // back to 431 when the bar returns. Content that does not end exactly at the bar is left
    // alone, and the flag keeps a view that filled the area by itself from being shrunk.
    if (tabBar_->isHidden() && frame.maxY() == barTop && barTop < bottom) {
        frame.size.height = bottom - frame.origin.y;
        extendedOverTabBar_ = true;
    } else if (!tabBar_->isHidden() && extendedOverTabBar_ && frame.maxY() == bottom) {
        frame.size.height = std::max(0.0, barTop - frame.origin.y);
        extendedOverTabBar_ = false;
    } else {
        return;
    }
    content.setFrame(frame);
}

void TabBarController::userTapped(std::size_t index) {
    if (index >= viewControllers().size()) return;
    // The delegate or the hook may release the controller or change the tabs, so the controller
    // and the tapped screen are both held until the end.
    auto keep = shared_from_this();
    auto screen = viewControllers()[index];
    auto delegate = delegate_.lock();
    if (delegate && !delegate->tabBarControllerShouldSelectViewController(*this, *screen)) return;
    tabBarDidSelectItem(*tabBar_, screen->tabBarItem());
    // Tapping the selected tab again changes nothing unless it is a navigation stack, but the
    // delegate is still told below.
    if (index == selected_) {
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(screen))
            navigation->popToRootViewControllerAnimated(true);
    } else {
        setSelectedIndex(index);
    }
    if (delegate) delegate->tabBarControllerDidSelectViewController(*this, *screen);
}

}  // namespace platform
