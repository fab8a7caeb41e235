/*
 * Drives the menu on the last tab through its two rows, log out and profile, and checks what it
 * reports, posts and pushes. The profile row is the involved one: with a session cookie it pushes
 * the profile page directly, otherwise it first asks the installed session check to start a
 * session and waits for one of two continuations. A fake check parks those continuations in state
 * the fixture owns, so a test decides when and how the check answers. The fixture launches the app
 * and selects the menu's tab before each test.
 */
#include <gtest/gtest.h>

#include "app/AppEvents.h"
#include "app/AppShellTestSupport.h"
#include "app/RVNMyProfileTableViewController.h"
#include "app/RVNSessionCheck.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/NavigationController.h"

namespace {

using app_shell_test::AppShellTest;
using app_shell_test::EventRecorder;

// A session check whose answer the test gives later, as the bootstrapping would.
class PendingSessionCheck : public RVNSessionCheck {
public:
    // Lives in the fixture, not in the check, because install takes ownership of the check and the
    // test could not reach it afterwards.
    struct Shared {
        bool hasCookie = false;
        int started = 0;
        Continuation success;
        Continuation failure;
        // Weak, so that watching the controller does not keep it alive.
        std::weak_ptr<int> controller;
    };
    explicit PendingSessionCheck(Shared& shared) : shared_(shared) {}
    bool hasSessionCookie() override { return shared_.hasCookie; }
    std::shared_ptr<void> authenticateIfNoSession(Continuation success, Continuation failed) override {
        ++shared_.started;
        shared_.success = std::move(success);
        shared_.failure = std::move(failed);
        // The returned pointer is the only strong one, so the weak copy expires exactly when the
        // menu drops its own.
        auto controller = std::make_shared<int>(1);
        shared_.controller = controller;
        return controller;
    }

private:
    Shared& shared_;
};

class ProfileMenu : public AppShellTest {
protected:
    PendingSessionCheck::Shared session;
    std::shared_ptr<platform::NavigationController> stack;
    std::shared_ptr<RVNMyProfileTableViewController> menu;

    void SetUp() override {
        RVNSessionCheck::install(std::make_unique<PendingSessionCheck>(session));
        launch();
        tabs()->setSelectedIndex(3);
        stack = std::dynamic_pointer_cast<platform::NavigationController>(tabs()->viewControllers()[3]);
        menu = std::dynamic_pointer_cast<RVNMyProfileTableViewController>(stack->topViewController());
        ASSERT_NE(menu, nullptr);
    }
    void tapProfileRow() { menu->tableView().selectRow({0, 0}); }
};

TEST_F(ProfileMenu, reportsItsScreenWhenItsViewLoads) {
    ASSERT_FALSE(analytics().hits().empty());
    EXPECT_EQ(analytics().hits().back().kind, platform::AnalyticsHit::Kind::screenView);
    // The reported screen name is "Menyen", not the "Meny" used for the title and the tab.
    EXPECT_EQ(analytics().hits().back().screenName(), "Menyen");
}

TEST_F(ProfileMenu, itsNavigationBarIsTitledLikeItsTab) {
    EXPECT_EQ(menu->navigationItem().title(), "Meny");
    EXPECT_EQ(stack->tabBarItem().title(), "Meny");
}

TEST_F(ProfileMenu, theLogOutRowReportsAndPostsLogout) {
    EventRecorder logout(AppEvents::logoutNotification);
    menu->tableView().selectRow({1, 0});
    // The sender is compared by address: one notification, posted by this very menu.
    EXPECT_EQ(logout.senders(), std::vector<const void*>{menu.get()});
    EXPECT_EQ(events(), std::vector<std::string>{"Meny/Logg ut/"});
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(ProfileMenu, withASessionCookieTheProfileOpensAtOnce) {
    session.hasCookie = true;
    tapProfileRow();
    EXPECT_EQ(session.started, 0);
    ASSERT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_EQ(stack->topViewController()->storyboardIdentifier(), Storyboards::profilePageScene);
}

// Two stages: after the tap the menu holds the controller and the stack still has one screen.
// Calling the parked success then pushes the second screen and lets the controller go.
TEST_F(ProfileMenu, withoutOneTheSessionIsBootstrappedFirst) {
    tapProfileRow();
    EXPECT_EQ(session.started, 1);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_TRUE(menu->isCheckingSession());
    EXPECT_FALSE(session.controller.expired());

    session.success();
    EXPECT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_TRUE(session.controller.expired());
}

TEST_F(ProfileMenu, aFailedBootstrapShowsTheNoConnectionAlertAndLetsGoOfTheController) {
    tapProfileRow();
    session.failure();
    EXPECT_TRUE(session.controller.expired());
    EXPECT_FALSE(menu->isCheckingSession());
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(tabs()->presentedViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Oops!");
}

// The success continuation runs before authenticateIfNoSession has returned, so the menu receives
// the controller after its answer. Storing it at that point would leave the menu checking for
// ever, as no further answer comes.
TEST_F(ProfileMenu, aCheckThatAnswersAtOnceIsNotKept) {
    class AnswersAtOnce : public RVNSessionCheck {
    public:
        explicit AnswersAtOnce(std::weak_ptr<int>& kept) : kept_(kept) {}
        bool hasSessionCookie() override { return false; }
        std::shared_ptr<void> authenticateIfNoSession(Continuation success, Continuation) override {
            auto controller = std::make_shared<int>(2);
            kept_ = controller;
            success();
            return controller;
        }

    private:
        std::weak_ptr<int>& kept_;
    };
    std::weak_ptr<int> kept;
    // Replaces the check from SetUp after the menu was built, which works only because the menu
    // uses the check installed at the time of the tap.
    RVNSessionCheck::install(std::make_unique<AnswersAtOnce>(kept));
    tapProfileRow();
    EXPECT_FALSE(menu->isCheckingSession());
    EXPECT_TRUE(kept.expired());
    EXPECT_EQ(stack->viewControllers().size(), 2u);
}

}  // namespace
