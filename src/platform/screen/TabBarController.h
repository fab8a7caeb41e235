#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/screen/TabBar.h"
#include "platform/screen/TabBarControllerDelegate.h"
#include "platform/screen/ViewController.h"

namespace platform {

class NavigationController;

// Tabs of screens with a tab bar; only the selected screen's view is shown.
//
// Selecting a tab (setSelectedIndex, or a tap) while the tab screen shows moves without
// animation: the old selection gets viewWillDisappear, the new one viewWillAppear, then
// viewDidDisappear and viewDidAppear, all inside the call. A user's tap
// (tabBar().tapItemAtIndex) asks the delegate's shouldSelect, then calls tabBarDidSelectItem,
// selects (tapping the selected tab of a navigation stack pops it to its root, animated), and
// tells the delegate's didSelect; setting the selection in code asks and tells no one.
//
// The tab bar is hidden while the selected tab is a navigation stack whose top screen, or any
// screen above its root, hides the bottom bar when pushed; the rule is applied when the
// selection or that stack changes.
class TabBarController : public ViewController {
public:
    static constexpr std::size_t noSelection = static_cast<std::size_t>(-1);

    TabBarController();
    std::string className() const override { return "TabBarController"; }

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const {
        return childViewControllers();
    }
    // The tab items are those of the screens at this moment. The selection stays on the same
    // screen when it is still there, else on the first tab. False (no change) for a null screen,
    // a screen twice, or one that belongs to another container or is presented.
    bool setViewControllers(std::vector<std::shared_ptr<ViewController>> screens,
                            bool animated = false);

    std::size_t selectedIndex() const { return selected_; }
    // An index outside the tabs is ignored.
    void setSelectedIndex(std::size_t index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& screen);

    TabBar& tabBar() { return *tabBar_; }
    const TabBar& tabBar() const { return *tabBar_; }

    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }

    // The tab bar's own call about a user's tap, before the selection changes.
    virtual void tabBarDidSelectItem(TabBar& /*tabBar*/, TabBarItem& /*item*/) {}

    // Hides the bar while the selected stack shows a screen that hides the bottom bar; that
    // screen's stack then takes the bar's area, and gives it back when the bar shows again.
    void updateTabBarVisibility();

protected:
    void loadView() override;
    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;

private:
    bool acceptable(const std::vector<std::shared_ptr<ViewController>>& screens) const;
    void replaceTabs(const std::vector<std::shared_ptr<ViewController>>& screens);
    void listenToTabBar();
    void userTapped(std::size_t index);
    void select(std::size_t index);
    void move(const std::shared_ptr<ViewController>& from,
              const std::shared_ptr<ViewController>& to);
    void showSelectedView(const std::shared_ptr<ViewController>& from,
                          const std::shared_ptr<ViewController>& to);
    void fitSelectedViewToTabBar();
    void syncTabBar();

    std::shared_ptr<TabBar> tabBar_;
    std::size_t selected_ = noSelection;
    // The selected view was stretched over the hidden bar and ends at the bar when it shows.
    bool extendedOverTabBar_ = false;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
};

}  // namespace platform
