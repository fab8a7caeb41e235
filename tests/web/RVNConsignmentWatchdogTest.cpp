// The bar buttons a page gives the screen, and the reload watchdog behind "refresh".
#include "RVNConsignmentTest.h"

#include "web/RVNCustomActionBarButtonItem.h"

namespace consignment_test {
namespace {

// The tests watch two numbers: the screen's count of refreshes the page has not confirmed, and the
// loads of the page's address. Requests are reset after the launch so that its own load is not
// counted.
class RVNConsignmentWatchdogTest : public RVNConsignmentTest {
protected:
    void SetUp() override {
        launchLoggedIn();
        app.page()->clearRecords();
        app.carrier().resetRequests();
    }

    // The page's "route" gives the screen one right bar button.
    void routeWithButton(const std::string& action, const std::string& callbackEvent) {
        ASSERT_TRUE(app.page()->sendEvent(
            1, "route", {{"actions", {{{"action", action}, {"title", "Knapp"}, {"callbackEvent", callbackEvent}}}}}));
        ASSERT_TRUE(app.settle());
        // Drops the records made by the route itself, leaving only what the taps send.
        app.page()->clearRecords();
    }
    // Fetches the button anew for each tap, so it is the one the screen shows at that moment.
    void tapRightButton() {
        auto button = screen()->navigationItem().rightBarButtonItem();
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->tap());
        ASSERT_TRUE(app.settle());
    }
    std::size_t pageLoads() const { return app.requests(receivePagePath).size(); }
};

TEST_F(RVNConsignmentWatchdogTest, theThirdUnconfirmedRefreshReloadsThePage) {
    // The first two refreshes raise the count to 1 and 2 without a load. The third still sends its
    // event, then reloads the page and sets the count back to 0.
    for (int i = 1; i <= 2; ++i) {
        screen()->refreshContentInWebView();
        ASSERT_TRUE(app.settle());
        EXPECT_EQ(screen()->webViewReloadErrors(), i);
    }
    EXPECT_EQ(pageLoads(), 0u);
    screen()->refreshContentInWebView();
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(pageLoads(), 1u);
    EXPECT_EQ(screen()->webViewReloadErrors(), 0);
    EXPECT_EQ(app.triggers("refreshPackages").size(), 3u);
}

TEST_F(RVNConsignmentWatchdogTest, aConfirmationInBetweenResetsTheCount) {
    screen()->refreshContentInWebView();
    screen()->refreshContentInWebView();
    ASSERT_TRUE(app.settle());
    const auto sent = app.triggers("refreshPackages");
    ASSERT_EQ(sent.size(), 2u);
    // Confirming only the second of two messages clears the whole count, from 2 to 0, not just its
    // own share.
    ASSERT_TRUE(app.page()->confirm(sent[1].messageId));
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(screen()->webViewReloadErrors(), 0);

    // These are the third and fourth refreshes in all. Without the reset the third would have
    // reloaded the page; now the count only reaches 2.
    screen()->refreshContentInWebView();
    screen()->refreshContentInWebView();
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(screen()->webViewReloadErrors(), 2);
    EXPECT_EQ(pageLoads(), 0u);
}

TEST_F(RVNConsignmentWatchdogTest, aPageButtonWithTheRefreshActionRefreshesThroughTheWatchdogWithItsEvent) {
    routeWithButton("refresh", "refreshList");
    // Three taps behave like three direct refreshes, one reload included, but send the button's
    // own event name.
    for (int i = 0; i < 3; ++i) tapRightButton();
    EXPECT_EQ(app.triggers("refreshList").size(), 3u);
    EXPECT_EQ(pageLoads(), 1u);
}

// Before any route the screen has its own button. It loads the page on the first tap and sends no
// trigger, so it bypasses the count.
TEST_F(RVNConsignmentWatchdogTest, theRefreshButtonReloadsAtOnce) {
    auto* button = dynamic_cast<RVNCustomActionBarButtonItem*>(screen()->navigationItem().rightBarButtonItem().get());
    ASSERT_TRUE(button);
    ASSERT_EQ(button->callbackEvent(), "refresh");
    tapRightButton();
    EXPECT_EQ(pageLoads(), 1u);
    EXPECT_TRUE(app.page()->triggers().empty());
}

// Any action without special handling, such as "edit" here, only sends the callback event.
TEST_F(RVNConsignmentWatchdogTest, aPageButtonWithAnotherActionSendsItsCallbackEvent) {
    routeWithButton("edit", "editList");
    tapRightButton();
    const auto sent = app.triggers("editList");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, nlohmann::json::object());
    EXPECT_EQ(pageLoads(), 0u);
}

// An empty action makes the tap do nothing, even though a callback event is given.
TEST_F(RVNConsignmentWatchdogTest, aPageButtonWithoutAnActionDoesNothing) {
    routeWithButton("", "nothing");
    tapRightButton();
    EXPECT_TRUE(app.page()->triggers().empty());
    EXPECT_EQ(pageLoads(), 0u);
}

}  // namespace
}  // namespace consignment_test
