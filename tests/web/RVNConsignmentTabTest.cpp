// The received-parcels tab as a whole: its first screen outlives the stack a page's route
// leaves, the screen that remains after going back takes the route's title and buttons, the
// pushed screens' cancel button and the menu.
#include "RVNConsignmentTest.h"

#include "app/AppEvents.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/TabBar.h"
#include "platform/screen/TabBarController.h"
#include "web/RVNCustomActionBarButtonItem.h"

namespace consignment_test {
namespace {

// Keeps the first screen and its navigation stack from the launch, because the routes in these
// tests change which screens the stack holds.
class RVNConsignmentTabTest : public RVNConsignmentTest {
protected:
    std::shared_ptr<RVNConsignmentViewController> first;
    std::shared_ptr<platform::NavigationController> stack;
    // Each route takes the next id (40, 41, 42 and so on), so several routes in one test never
    // share a message id.
    int nextEventId = 40;

    void SetUp() override {
        launchLoggedIn();
        first = screen();
        stack = first->navigationController();
        app.page()->clearRecords();
    }
    void TearDown() override { first.reset(); }

    void route(const nlohmann::json& payload) {
        ASSERT_TRUE(app.page()->sendEvent(nextEventId++, "route", payload));
        settleTransitions();
    }
    // Waits a full second beyond the transition, so the stack and the tab bar are at rest when
    // they are checked.
    void settleTransitions() { app.advance(platform::ScreenEnvironment::current().transitionDuration() + 1.0); }
    std::size_t depth() const { return stack->viewControllers().size(); }
    // The bar counts as hidden either by its flag or by its position. In a view 800 points high, a
    // bar whose top is at 800 is hidden and one at 750 is not.
    bool tabBarHidden() const {
        const auto tabs = app.tabs();
        const platform::TabBar& bar = tabs->tabBar();
        return bar.isHidden() || bar.frame().y() >= tabs->view()->bounds().height();
    }
    // Gives null both when the screen has no right button and when the button is of another class,
    // so callers assert before using it.
    std::shared_ptr<RVNCustomActionBarButtonItem> rightButton(platform::ViewController& screen) const {
        return std::dynamic_pointer_cast<RVNCustomActionBarButtonItem>(screen.navigationItem().rightBarButtonItem());
    }
};

// A "lastPage" route replaces the stack by its last screens, without the first one.
TEST_F(RVNConsignmentTabTest, theFirstScreenOutlivesALastPageRouteAndTheTabKeepsWorking) {
    // A weak reference lets the test see whether the application keeps the screen alive without
    // keeping it alive itself.
    std::weak_ptr<RVNConsignmentViewController> firstScreen = first;
    route({{"back", {"Mine pakker"}}, {"title", "X"}});
    route({{"back", {"Mine pakker", "X"}}, {"title", "Y"}});
    // The two routes before this one build three screens: the first, X and Y. This one drops the
    // first screen from the stack, and the next route still ends with a depth of two.
    route({{"back", {"Y"}}, {"title", "Kvittering"}, {"lastPage", true}});
    route({{"back", {"Y"}}, {"title", "Kvittering 2"}});
    ASSERT_EQ(depth(), 2u);
    ASSERT_NE(stack->viewControllers().front(), first) << "the route left the first screen out";
    // With the stack's reference already gone, this drops the test's own. Whatever keeps the
    // screen alive from here on is the tab.
    first.reset();
    ASSERT_FALSE(firstScreen.expired()) << "the tab keeps its first screen";

    stack->popViewControllerAnimated(true);
    settleTransitions();
    ASSERT_EQ(depth(), 1u);
    EXPECT_FALSE(tabBarHidden()) << "the screen at the bottom of the tab shows the tab bar";

    route({{"back", {"Mine pakker"}}, {"title", "Z"}});
    EXPECT_EQ(depth(), 2u) << "the tab still follows its page";

    // Posts the log-out directly, while the stack's bottom screen is not the first one, so the
    // original screen has to be put back.
    AppEvents::post(AppEvents::logoutNotification);
    app.advance(1.5);
    ASSERT_EQ(depth(), 1u);
    EXPECT_EQ(stack->viewControllers().front(), firstScreen.lock()) << "the log-out brings the first screen back";
    EXPECT_FALSE(RVNOAuthTokenStore::isUserLoggedIn());
    EXPECT_EQ(app.triggers("logout").size(), 1u);
    EXPECT_EQ(app.requests(logoutPath()).size(), 1u);
    EXPECT_EQ(frontScreenName(), "RVNWelcomeViewController");
}

// The back list shrinks from two names to one, so the depth goes from 3 to 2. The screen at index
// 1 must remain the same object and take over the route's title, button and intercept list, not be
// replaced by a new one.
TEST_F(RVNConsignmentTabTest, goingBackGivesTheTitleButtonAndInterceptsToTheScreenThatStays) {
    route({{"back", {"Mine pakker"}}, {"title", "X"}});
    route({{"back", {"Mine pakker", "X"}}, {"title", "Y"}});
    ASSERT_EQ(depth(), 3u);
    const auto stays = std::dynamic_pointer_cast<RVNConsignmentViewController>(stack->viewControllers()[1]);
    ASSERT_TRUE(stays);

    // In these braces the name and value pairs form one action object, and the pair of braces
    // around it makes "actions" an array with that single object.
    route({{"back", {"Mine pakker"}},
           {"title", "Pakke"},
           {"actions", {{{"action", "share"}, {"title", "Del"}, {"callbackEvent", "sharePackage"}}}},
           {"interceptUrls", {"https://example.test/kundeservice"}}});
    ASSERT_EQ(depth(), 2u);
    EXPECT_EQ(stack->topViewController(), stays);
    EXPECT_EQ(stays->navigationItem().title(), "Pakke");
    const auto button = rightButton(*stays);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->callbackEvent(), "sharePackage");
    EXPECT_EQ(stays->interceptURLs(), std::vector<std::string>{"https://example.test/kundeservice"});
}

TEST_F(RVNConsignmentTabTest, aPushedScreensCancelButtonSendsItsCallbackEvent) {
    route({{"back", {"Mine pakker"}},
           {"title", "Meld fra om avvik"},
           {"actions", {{{"action", "cancel"}, {"title", "Avbryt"}, {"callbackEvent", "cancelReport"}}}}});
    ASSERT_EQ(depth(), 2u);
    auto pushed = stack->topViewController();
    const auto button = rightButton(*pushed);
    ASSERT_TRUE(button);
    // The cancel action is shown as an icon, although the route also gives it a title.
    EXPECT_EQ(button->image().name, "icon_x");
    app.page()->clearRecords();
    ASSERT_TRUE(button->tap());
    ASSERT_TRUE(app.settle());
    const auto sent = app.triggers("cancelReport");
    ASSERT_EQ(sent.size(), 1u);
    // The callback event carries an empty object as its payload, not null.
    EXPECT_EQ(sent[0].payload, nlohmann::json::object());
}

TEST_F(RVNConsignmentTabTest, showMenuOpensTheMenu) {
    // The menu is pushed on the tab's own stack, so the depth grows to two and the first screen
    // stays below it.
    first->showMenu({});
    settleTransitions();
    ASSERT_EQ(depth(), 2u);
    EXPECT_EQ(stack->topViewController()->className(), "RVNMyProfileTableViewController");
}

}  // namespace
}  // namespace consignment_test
