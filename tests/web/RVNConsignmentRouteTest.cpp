// Received-parcels screens that the page's route pushes: they take over the one web view, and
// going back tells the page.
#include "RVNConsignmentTest.h"

#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"

namespace consignment_test {
namespace {

// Every test begins logged in with the page's records cleared, so the triggers counted later come
// from the test's own steps.
class RVNConsignmentRouteTest : public RVNConsignmentTest {
protected:
    void SetUp() override {
        launchLoggedIn();
        app.page()->clearRecords();
    }
    platform::NavigationController& stack() const { return *screen()->navigationController(); }
    // The clock moves 0.1 s past the transition, so the push has ended before the stack is read. A
    // failed ASSERT here leaves only this helper, which is why the tests check the stack's size
    // again.
    void route(const nlohmann::json& payload) {
        ASSERT_TRUE(app.page()->sendEvent(2, "route", payload));
        app.advance(platform::ScreenEnvironment::current().transitionDuration() + 0.1);
    }
};

TEST_F(RVNConsignmentRouteTest, aDeeperPageIsShownOnAPushedScreenThatTakesOverTheWebView) {
    route({{"back", {"Sporing"}}, {"title", "Sending"}});
    ASSERT_EQ(stack().viewControllers().size(), 2u);
    auto pushed = std::dynamic_pointer_cast<RVNConsignmentViewController>(stack().topViewController());
    ASSERT_TRUE(pushed);
    // There is one web view object: the push moves it under the new screen's view and makes that
    // screen its delegate.
    EXPECT_EQ(pushed->webView(), screen()->webView());
    EXPECT_EQ(pushed->webView()->superview(), pushed->view());
    // The cast gives both sides the delegate interface's pointer type, so the same object is
    // compared.
    EXPECT_EQ(webView().navigationDelegate().get(), static_cast<platform::NavigationDelegate*>(pushed.get()));
    EXPECT_EQ(pushed->navigationItem().title(), "Sending");
    EXPECT_TRUE(pushed->hidesBottomBarWhenPushed());
    EXPECT_EQ(pushed->routeHandler(), screen()->routeHandler()) << "one route handler for the tab";
}

TEST_F(RVNConsignmentRouteTest, poppingThePushedScreenSendsNavigateUpAndGivesTheWebViewBack) {
    route({{"back", {"Sporing"}}});
    ASSERT_EQ(stack().viewControllers().size(), 2u);
    // Clearing after the push limits the navigate-up count to the pop.
    app.page()->clearRecords();
    stack().popViewControllerAnimated(true);
    app.advance(platform::ScreenEnvironment::current().transitionDuration() + 0.1);

    EXPECT_EQ(app.triggers("navigate-up").size(), 1u);
    EXPECT_EQ(webView().superview(), screen()->view());
    EXPECT_EQ(webView().navigationDelegate().get(), static_cast<platform::NavigationDelegate*>(screen().get()));
}

TEST_F(RVNConsignmentRouteTest, aCompletedSwipeBackUpdatesThePageAndACancelledOneDoesNot) {
    route({{"back", {"Sporing"}}});
    ASSERT_EQ(stack().viewControllers().size(), 2u);
    app.page()->clearRecords();

    ASSERT_TRUE(stack().beginInteractivePop());
    // A cancelled swipe must leave both screens in place and tell the page nothing. The same swipe
    // is then repeated and finished, so the single updatePage can only come from the completed
    // one.
    ASSERT_TRUE(stack().cancelInteractivePop());
    app.advance(platform::ScreenEnvironment::current().transitionDuration() + 0.1);
    EXPECT_TRUE(app.triggers("updatePage").empty());
    ASSERT_EQ(stack().viewControllers().size(), 2u);

    ASSERT_TRUE(stack().beginInteractivePop());
    ASSERT_TRUE(stack().finishInteractivePop());
    app.advance(platform::ScreenEnvironment::current().transitionDuration() + 0.1);
    const auto updates = app.triggers("updatePage");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].payload, (nlohmann::json{{"page", "receive"}}));
    EXPECT_TRUE(app.triggers("navigate-up").empty()) << "the swipe is not a navigation up";
}

}  // namespace
}  // namespace consignment_test
