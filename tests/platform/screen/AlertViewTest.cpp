/*
 * Shows an alert, taps or dismisses it, and checks both the list of visible alerts and the calls
 * its delegate gets. The delegate writes to the log shared with the fixture, so the order of calls
 * can be compared as text. A tap gives the clicked and willDismiss calls at once, while didDismiss
 * waits for the transition to end.
 */
#include "platform/screen/AlertView.h"

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"

namespace platform::screen_test {
namespace {

class LoggingAlertDelegate : public AlertViewDelegate {
public:
    explicit LoggingAlertDelegate(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void alertViewClickedButtonAtIndex(AlertView& alert, int index) override {
        write("clicked", alert, index);
    }
    void alertViewWillDismissWithButtonIndex(AlertView& alert, int index) override {
        write("willDismiss", alert, index);
        // Records that the alert still counts as visible during this call, although it is hidden
        // once the tap returns.
        log_->push_back(alert.isVisible() ? "visible" : "hidden");
    }
    void alertViewDidDismissWithButtonIndex(AlertView& alert, int index) override {
        write("didDismiss", alert, index);
    }

private:
    // The tag comes before the colon and the button index after it: "clicked 77:1" is button 1 of
    // the alert tagged 77.
    void write(const std::string& call, AlertView& alert, int index) {
        log_->push_back(call + " " + std::to_string(alert.tag()) + ":" + std::to_string(index));
    }
    std::shared_ptr<Log> log_;
};

class AlertViewButtons : public ScreenModelTest {
protected:
    std::shared_ptr<LoggingAlertDelegate> delegate = std::make_shared<LoggingAlertDelegate>(log);
    std::shared_ptr<AlertView> alert = std::make_shared<AlertView>(
        "Open in browser?", "", delegate, "Cancel", std::vector<std::string>{"Open"});
};

TEST_F(AlertViewButtons, theCancelButtonComesFirstAndTheOthersAfterIt) {
    EXPECT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "Open");
    EXPECT_EQ(alert->buttonTitleAtIndex(2), "");
    EXPECT_EQ(alert->addButtonWithTitle("Later"), 2);
    AlertView plain("Oops!", "", {}, "", {"OK"});
    // This alert has no cancel button, so the index is -1 and the other buttons start at 0.
    EXPECT_EQ(plain.cancelButtonIndex(), -1);
    EXPECT_EQ(plain.firstOtherButtonIndex(), 0);
}

TEST_F(AlertViewButtons, aTapTellsTheDelegateInThePlatformsOrder) {
    alert->setTag(77);
    alert->show();
    ASSERT_EQ(screens.visibleAlertViews().size(), 1u);
    EXPECT_EQ(screens.visibleAlertViews().front(), alert);
    ASSERT_TRUE(alert->tapButtonAtIndex(1));
    EXPECT_EQ(takeLog(), (Log{"clicked 77:1", "willDismiss 77:1", "visible"}));
    EXPECT_TRUE(screens.visibleAlertViews().empty());
    EXPECT_FALSE(alert->isVisible());
    // Stops just short of the end of the transition, to show that didDismiss does not come early.
    advance(screens.transitionDuration() - 0.01);
    EXPECT_TRUE(log->empty());
    advance(0.01);
    EXPECT_EQ(takeLog(), (Log{"didDismiss 77:1"}));
}

TEST_F(AlertViewButtons, tapsOnAHiddenAlertOrAMissingButtonDoNothing) {
    EXPECT_FALSE(alert->tapButtonAtIndex(0));
    alert->show();
    // Showing a visible alert again must not list it twice.
    alert->show();
    EXPECT_EQ(screens.visibleAlertViews().size(), 1u);
    EXPECT_FALSE(alert->tapButtonAtIndex(2));
    EXPECT_FALSE(alert->tapButtonAtIndex(-1));
    EXPECT_TRUE(log->empty());
    alert->tapButtonAtIndex(0);
    EXPECT_FALSE(alert->tapButtonAtIndex(0));
}

TEST_F(AlertViewButtons, aDismissalInCodeSkipsTheClickedCall) {
    alert->show();
    alert->dismissWithClickedButtonIndex(0, false);
    // Without animation no time has to pass: running the work that is due is enough for
    // didDismiss.
    test.queue().runDue();
    EXPECT_EQ(takeLog(), (Log{"willDismiss 0:0", "visible", "didDismiss 0:0"}));
}

TEST_F(AlertViewButtons, theListKeepsAShownAlertAliveAndTheDelegateIsWeak) {
    std::weak_ptr<AlertView> weakAlert = alert;
    alert->show();
    // From here only the screen's list owns the alert, so weakAlert shows when the list lets go of
    // it.
    alert.reset();
    ASSERT_FALSE(weakAlert.expired());
    // The alert does not own its delegate. The tap still works, but nobody is left to write to the
    // log.
    delegate.reset();
    EXPECT_TRUE(weakAlert.lock()->tapButtonAtIndex(0));
    settle();
    EXPECT_TRUE(log->empty());
    EXPECT_TRUE(weakAlert.expired());
}

}  // namespace
}  // namespace platform::screen_test
