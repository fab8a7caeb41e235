/*
 * Drives a tab bar controller inside a window and compares the callbacks its screens write to a
 * shared log with an exact expected order. The fixture puts a navigation stack in the first tab
 * and plain screens in the other two; tests call show() first when they care only about what
 * happens after the window is up, as it empties the log at the end. One group covers when the tab
 * bar hides for the stack's screens, another sends taps through a controller and a delegate that
 * write to the same log, so their calls can be ordered against the appearance callbacks.
 */
#include "platform/screen/TabBarController.h"

#include <gtest/gtest.h>

#include <ostream>

#include "ScreenTestSupport.h"

namespace platform::screen_test {
namespace {

class TabScreen : public ScreenModelTest {
protected:
    std::shared_ptr<RecordingScreen> first = screen("First");
    std::shared_ptr<RecordingScreen> second = screen("Second");
    std::shared_ptr<RecordingScreen> third = screen("Third");
    // The first tab is the stack and not the screen itself, so the log names "First" whenever the
    // stack is selected.
    std::shared_ptr<NavigationController> stack = std::make_shared<NavigationController>(first);
    std::shared_ptr<TabBarController> tabs = std::make_shared<TabBarController>();

    void show() {
        tabs->setViewControllers({stack, second, third});
        window.setRootViewController(tabs);
        window.makeKeyAndVisible();
        // Drops the load and appearance entries of the first tab, so that a test's expected log
        // starts with its own action.
        log->clear();
    }
};

TEST_F(TabScreen, onlyTheSelectedTabAppearsWhenTheWindowShows) {
    tabs->setViewControllers({stack, second, third});
    window.setRootViewController(tabs);
    window.makeKeyAndVisible();
    EXPECT_EQ(takeLog(), (Log{"First.viewDidLoad", "First.viewWillAppear", "First.viewDidAppear"}));
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    // Tabs load lazily: the second screen has no view until it is selected.
    EXPECT_FALSE(second->isViewLoaded());
}

TEST_F(TabScreen, switchingTabsMovesWithoutAnimationInsideTheCall) {
    show();
    tabs->setSelectedIndex(1);
    // The new screen loads before the old one is told to leave; then come both "will" calls and
    // both "did" calls, old screen first. No settle() is needed, as the switch is complete when
    // the setter returns.
    EXPECT_EQ(takeLog(),
              (Log{"Second.viewDidLoad", "First.viewWillDisappear", "Second.viewWillAppear",
                   "First.viewDidDisappear", "Second.viewDidAppear"}));
    tabs->setSelectedViewController(stack);
    EXPECT_EQ(takeLog(), (Log{"Second.viewWillDisappear", "First.viewWillAppear",
                              "Second.viewDidDisappear", "First.viewDidAppear"}));
    // Index 0 is already selected and 7 lies beyond the three tabs, so both calls leave selection
    // and log alone.
    tabs->setSelectedIndex(0);
    tabs->setSelectedIndex(7);
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(tabs->selectedViewController(), stack);
}

TEST_F(TabScreen, theSelectedScreensViewSitsBelowTheTabBar) {
    show();
    tabs->setSelectedIndex(2);
    const auto& subviews = tabs->view()->subviews();
    ASSERT_EQ(subviews.size(), 2u);
    // Subviews run from back to front, so index 0 is drawn beneath the bar at index 1.
    EXPECT_EQ(subviews[0], third->view());
    EXPECT_EQ(subviews[1].get(), &tabs->tabBar());
    // The bar is 49 high and ends at the bottom of a 568 high screen: 568 - 49 = 519.
    EXPECT_EQ(tabs->tabBar().frame(), (Rect{0, 519, 320, 49}));
    EXPECT_EQ(tabs->tabBar().selectedItem(), third->sharedTabBarItem());
}

struct BottomBarCase {
    const char* name;
    std::vector<bool> hides;  // hidesBottomBarWhenPushed of each screen of the stack, root first
    bool hidden;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name
// instead of dumping its bytes.
void PrintTo(const BottomBarCase& scenario, std::ostream* out) {
    *out << scenario.name;
}

class BottomBarRule : public TabScreen, public ::testing::WithParamInterface<BottomBarCase> {};

TEST_P(BottomBarRule, tabBarFollowsTheSelectedStack) {
    show();
    std::vector<std::shared_ptr<ViewController>> screens;
    for (std::size_t i = 0; i < GetParam().hides.size(); ++i) {
        auto screen = this->screen("S" + std::to_string(i));
        screen->setHidesBottomBarWhenPushed(GetParam().hides[i]);
        screens.push_back(screen);
    }
    // The stack is replaced after the tabs are on screen, so the bar has to react to the change
    // and not merely to the first layout.
    stack->setViewControllers(screens, false);
    EXPECT_EQ(tabs->tabBar().isHidden(), GetParam().hidden);
}

// A pushed screen that hides the bar keeps it hidden even when others lie on top: {false, true,
// false} hides. The root's own flag counts just while the root is the top screen: {true} hides,
// {true, false} does not.
INSTANTIATE_TEST_SUITE_P(
    Stacks, BottomBarRule,
    ::testing::Values(BottomBarCase{"rootOnly", {false}, false},
                      BottomBarCase{"rootThatHides", {true}, true},
                      BottomBarCase{"pushedScreenHides", {false, true}, true},
                      BottomBarCase{"hidingScreenBelowTheTop", {false, true, false}, true},
                      BottomBarCase{"rootHidesBelowOthers", {true, false}, false},
                      BottomBarCase{"nobodyHides", {false, false, false}, false}),
    [](const ::testing::TestParamInfo<BottomBarCase>& info) {
        // The name becomes part of the test name, so it must be unique in the list and made of
        // letters, digits or underscores.
        return std::string(info.param.name);
    });

TEST_F(TabScreen, theTabBarReturnsWhenTheHidingScreenIsPopped) {
    show();
    auto detail = screen("Detail");
    detail->setHidesBottomBarWhenPushed(true);
    stack->pushViewController(detail, true);
    EXPECT_TRUE(tabs->tabBar().isHidden());
    stack->popViewControllerAnimated(true);
    // The pop is animated, yet the bar is back before the animation has been settled.
    EXPECT_FALSE(tabs->tabBar().isHidden());
    stack->pushViewController(detail, false);
    // The hiding screen stays on the stack while another tab is selected. The bar shows for the
    // second tab and hides again on return, so its state is worked out anew at each of these
    // switches.
    tabs->setSelectedIndex(1);
    EXPECT_FALSE(tabs->tabBar().isHidden());
    tabs->setSelectedIndex(0);
    EXPECT_TRUE(tabs->tabBar().isHidden());
}

TEST_F(TabScreen, aStackEndingAtTheTabBarTakesTheBarsAreaWhileAPushedScreenHidesIt) {
    show();
    // The height without the 49 of the bar: 568 - 49 = 519.
    const Rect aboveTheBar{0, 0, 320, 519};
    const Rect wholeScreen{0, 0, 320, 568};
    auto detail = screen("Detail");
    detail->setHidesBottomBarWhenPushed(true);

    // A stack whose lower edge meets the bar at 519 grows to 568 while the bar is hidden, and gets
    // 519 back when the pop shows the bar again.
    stack->view()->setFrame(aboveTheBar);
    stack->pushViewController(detail, false);
    EXPECT_EQ(stack->view()->frame(), wholeScreen);
    EXPECT_EQ(detail->view()->frame().size.height, 568) << "the pushed screen follows its stack";
    stack->popViewControllerAnimated(false);
    EXPECT_EQ(stack->view()->frame(), aboveTheBar);

    // A stack that already reaches 568 gained nothing from the push, so the pop must not shorten
    // it to 519.
    stack->view()->setFrame(wholeScreen);
    stack->pushViewController(detail, false);
    stack->popViewControllerAnimated(false);
    EXPECT_EQ(stack->view()->frame(), wholeScreen) << "a stack under the bar stays there";
}

// Writes the item callback to the log without calling the base class. The screens still switch in
// the tap tests, so the switch does not depend on this override.
class TabsRecordingTaps : public TabBarController {
public:
    explicit TabsRecordingTaps(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void tabBarDidSelectItem(TabBar&, TabBarItem& item) override {
        log_->push_back("didSelectItem " + std::to_string(item.tag()));
    }

private:
    std::shared_ptr<Log> log_;
};

// Answers the permission question with a settable flag and logs both delegate calls, so a test can
// see where they fall among the screen callbacks.
class TabDelegate : public TabBarControllerDelegate {
public:
    explicit TabDelegate(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    bool tabBarControllerShouldSelectViewController(TabBarController&, ViewController&) override {
        log_->push_back("shouldSelect");
        return allow;
    }
    void tabBarControllerDidSelectViewController(TabBarController&, ViewController&) override {
        log_->push_back("didSelect");
    }
    bool allow = true;

private:
    std::shared_ptr<Log> log_;
};

class TabTaps : public TabScreen {
protected:
    std::shared_ptr<TabsRecordingTaps> tapTabs = std::make_shared<TabsRecordingTaps>(log);
    std::shared_ptr<TabDelegate> delegate = std::make_shared<TabDelegate>(log);

    void SetUp() override {
        // The recording controller must take the place of the plain one before show(), which fills
        // and shows whatever tabs points to.
        tabs = tapTabs;
        tabs->setDelegate(delegate);
        // The tag is what the recording controller logs, so these numbers tell the tapped items
        // apart.
        first->tabBarItem().setTag(0);
        second->tabBarItem().setTag(1);
        third->tabBarItem().setTag(2);
        show();
    }
};

TEST_F(TabTaps, aTapAsksSelectsAndTellsInThePlatformsOrder) {
    stack->setTabBarItem(first->sharedTabBarItem());
    tabs->setViewControllers({stack, second, third});
    log->clear();
    EXPECT_TRUE(tabs->tabBar().tapItemAtIndex(1));
    // The delegate is asked before anything else happens and told only after the new screen has
    // appeared.
    EXPECT_EQ(takeLog(), (Log{"shouldSelect", "didSelectItem 1", "Second.viewDidLoad",
                              "First.viewWillDisappear", "Second.viewWillAppear",
                              "First.viewDidDisappear", "Second.viewDidAppear", "didSelect"}));
}

TEST_F(TabTaps, aRefusedTapChangesNothing) {
    delegate->allow = false;
    tabs->tabBar().tapItemAtIndex(2);
    // A refusal ends the tap at the question: no item callback, no loading of the third screen and
    // no closing "didSelect".
    EXPECT_EQ(takeLog(), (Log{"shouldSelect"}));
    EXPECT_EQ(tabs->selectedIndex(), 0u);
}

TEST_F(TabTaps, tappingTheSelectedStackAgainPopsItToItsRoot) {
    stack->pushViewController(screen("Deep"), false);
    log->clear();
    tabs->tabBar().tapItemAtIndex(0);
    // The pop to the root is animated, so the log holds just the "will" calls and "didSelect"
    // comes before the pop has ended. The stack is counted after settle() for that reason.
    EXPECT_EQ(takeLog(), (Log{"shouldSelect", "didSelectItem 0", "Deep.viewWillDisappear",
                              "First.viewWillAppear", "didSelect"}));
    settle();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(TabTaps, settingTheSelectionInCodeAsksAndTellsNoOne) {
    tabs->setSelectedIndex(2);
    EXPECT_EQ((*log)[0], "Third.viewDidLoad");
    EXPECT_EQ(std::count(log->begin(), log->end(), "shouldSelect"), 0);
    // There is no item at index 9, so the tap reports false.
    EXPECT_FALSE(tabs->tabBar().tapItemAtIndex(9));
}

TEST_F(TabScreen, replacingTheTabsKeepsTheSelectedScreenWhenItStays) {
    show();
    tabs->setSelectedIndex(2);
    log->clear();
    auto fourth = screen("Fourth");
    // The selection follows the screen and not the index: the third screen moves from index 2 to 0
    // and gets no callbacks, as it never left the display.
    tabs->setViewControllers({third, fourth});
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(second->parentViewController(), nullptr);
    // Now the selected screen itself is dropped, so the remaining one takes over with the full
    // sequence of a tab switch.
    tabs->setViewControllers({fourth});
    EXPECT_EQ(takeLog(),
              (Log{"Fourth.viewDidLoad", "Third.viewWillDisappear", "Fourth.viewWillAppear",
                   "Third.viewDidDisappear", "Fourth.viewDidAppear"}));
}

TEST_F(TabScreen, screensFindTheirTabBarControllerThroughTheirStack) {
    show();
    // The first screen is not a direct child of the tabs; the lookup has to climb through its
    // stack.
    EXPECT_EQ(first->tabBarController(), tabs);
    EXPECT_EQ(first->navigationController(), stack);
    EXPECT_EQ(stack->tabBarController(), tabs);
    EXPECT_EQ(tabs->navigationController(), nullptr);
}

}  // namespace
}  // namespace platform::screen_test
