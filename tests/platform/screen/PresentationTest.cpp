/*
 * Checks how screens are presented over others and dismissed again, by comparing the exact order
 * of their appearance calls with an expected list. The screens write into one shared log, which
 * `takeLog` returns and empties, so a comparison covers just the calls since the log was last
 * emptied. Animated transitions end when a test moves the queue's clock, which lets it look at the
 * state halfway before `advance` or `settle` finishes them. The setup shows the root and clears
 * the log, so the root's first appearance is missing from the expectations.
 */
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/TabBarController.h"

namespace platform::screen_test {
namespace {

class ModalPresentationTest : public ScreenModelTest {
protected:
    std::shared_ptr<RecordingScreen> root = screen("Root");
    // Its view is not loaded until it is first presented, which is why `Modal.viewDidLoad` opens
    // the first logs.
    std::shared_ptr<RecordingScreen> modal = screen("Modal");
    std::shared_ptr<NavigationController> stack;
    // A zero proves a refusal only once the queue has run, because completions arrive through the
    // queue even without animation.
    int completions = 0;

    void SetUp() override { stack = showStack(root); }
    // The returned function keeps a bare pointer to the fixture, so it must not run after the test
    // has ended.
    ViewController::Completion countCompletion() {
        return [this] { ++completions; };
    }
};

TEST_F(ModalPresentationTest, presentingHidesTheScreensBelowAndCompletesAfterTheTransition) {
    ASSERT_TRUE(root->presentViewController(modal, true, countCompletion()));
    EXPECT_EQ(takeLog(),
              (Log{"Modal.viewDidLoad", "Root.viewWillDisappear", "Modal.viewWillAppear"}));
    // Stops 0.01 seconds short of the end, where the "will" calls are out but neither the "did"
    // calls nor the completion may have come. The next step of 0.01 reaches the full duration, and
    // the transition has to end right there.
    advance(screens.transitionDuration() - 0.01);
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(completions, 0);
    advance(0.01);
    EXPECT_EQ(takeLog(), (Log{"Root.viewDidDisappear", "Modal.viewDidAppear"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(window.frontViewController(), modal);
}

TEST_F(ModalPresentationTest, theOutermostContainerPresentsAndEveryScreenInItSeesThePresentedOne) {
    // The root asks, but the stack around it becomes the presenter, and both report the modal as
    // presented.
    root->presentViewController(modal, false);
    EXPECT_EQ(modal->presentingViewController(), stack);
    EXPECT_EQ(root->presentedViewController(), modal);
    EXPECT_EQ(stack->presentedViewController(), modal);
    EXPECT_EQ(stack->visibleViewController(), modal);
    EXPECT_TRUE(modal->view()->isDescendantOfView(*window.view()));
}

TEST_F(ModalPresentationTest, withoutAnimationTheCallsComeAtOnceAndTheCompletionOnTheNextTurn) {
    root->presentViewController(modal, false, countCompletion());
    EXPECT_EQ(takeLog(), (Log{"Modal.viewDidLoad", "Root.viewWillDisappear", "Modal.viewWillAppear",
                              "Root.viewDidDisappear", "Modal.viewDidAppear"}));
    EXPECT_EQ(completions, 0);
    // Runs what is due without moving the clock: the completion was queued, not called from inside
    // the presentation.
    test.queue().runDue();
    EXPECT_EQ(completions, 1);
}

TEST_F(ModalPresentationTest, dismissingBringsTheScreensBelowBack) {
    root->presentViewController(modal, false);
    log->clear();
    ASSERT_TRUE(modal->dismissViewControllerAnimated(true, countCompletion()));
    EXPECT_EQ(takeLog(), (Log{"Modal.viewWillDisappear", "Root.viewWillAppear"}));
    EXPECT_TRUE(modal->isBeingDismissed());
    // The link between the two screens lasts until the transition ends, so code running halfway
    // still finds the modal here.
    EXPECT_EQ(root->presentedViewController(), modal);
    settle();
    EXPECT_EQ(takeLog(), (Log{"Modal.viewDidDisappear", "Root.viewDidAppear"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(modal->presentingViewController(), nullptr);
    EXPECT_EQ(modal->view()->superview(), nullptr);
}

TEST_F(ModalPresentationTest, theScreenBelowCanDismissWhatItPresentsAndEverythingAboveGoesWithIt) {
    auto second = screen("Second");
    root->presentViewController(modal, false);
    modal->presentViewController(second, false);
    log->clear();
    ASSERT_TRUE(root->dismissViewControllerAnimated(false, countCompletion()));
    // Modal gets no calls, as Second had already covered it. Just the front screen and the one
    // that comes back are told.
    EXPECT_EQ(takeLog(), (Log{"Second.viewWillDisappear", "Root.viewWillAppear",
                              "Second.viewDidDisappear", "Root.viewDidAppear"}));
    EXPECT_EQ(window.frontViewController(), stack);
    EXPECT_EQ(modal->presentedViewController(), nullptr);
}

TEST_F(ModalPresentationTest, aPresentationIsRefusedWhereThePlatformRefusesIt) {
    root->presentViewController(modal, false);
    // The four refused presentations differ in cause: the root already presents something, there
    // is nothing to present, the screen to present is already showing below, and the presenter is
    // in no window.
    EXPECT_FALSE(root->presentViewController(screen("Other"), false, countCompletion()));
    EXPECT_FALSE(modal->presentViewController(nullptr, false));
    EXPECT_FALSE(modal->presentViewController(root, false));
    auto outside = screen("Outside");
    EXPECT_FALSE(outside->presentViewController(screen("Lost"), false));
    EXPECT_FALSE(outside->dismissViewControllerAnimated(false));
    // Gives a wrongly queued completion the chance to run, without which the zero would prove
    // nothing.
    test.queue().runDue();
    EXPECT_EQ(completions, 0);
}

TEST_F(ModalPresentationTest, presentingAfterAnAnimatedDismissalFinishesTheDismissalFirst) {
    root->presentViewController(modal, false);
    // Left unfinished on purpose. Its "will" calls are cleared below, so the next log begins with
    // the "did" calls that the new presentation forces out before Next loads.
    modal->dismissViewControllerAnimated(true);
    log->clear();
    auto next = screen("Next");
    ASSERT_TRUE(root->presentViewController(next, false));
    EXPECT_EQ(takeLog(), (Log{"Modal.viewDidDisappear", "Root.viewDidAppear", "Next.viewDidLoad",
                              "Root.viewWillDisappear", "Next.viewWillAppear",
                              "Root.viewDidDisappear", "Next.viewDidAppear"}));
}

TEST_F(ModalPresentationTest, aPresentedStackPushesAndPopsOnItsOwn) {
    auto inner = screen("Inner");
    auto presentedStack = std::make_shared<NavigationController>(modal);
    root->presentViewController(presentedStack, false);
    presentedStack->pushViewController(inner, false);
    log->clear();
    EXPECT_EQ(inner->navigationController(), presentedStack);
    EXPECT_EQ(inner->presentingViewController(), stack);
    // Called on a pushed screen, this takes away the whole presented stack instead of popping
    // Inner. Modal lies covered inside that stack and hears nothing.
    ASSERT_TRUE(inner->dismissViewControllerAnimated(false));
    EXPECT_EQ(takeLog(), (Log{"Inner.viewWillDisappear", "Root.viewWillAppear",
                              "Inner.viewDidDisappear", "Root.viewDidAppear"}));
}

TEST_F(ModalPresentationTest, anAlertLeavesTheScreensBelowShowing) {
    auto alert = AlertController::alertControllerWithTitle("Oops!", "No connection",
                                                           AlertController::Style::alert);
    root->presentViewController(alert, true);
    settle();
    EXPECT_TRUE(log->empty());
    // The alert does not write to the log, so the empty log speaks for the root alone, and its
    // state confirms that it never left.
    EXPECT_EQ(root->appearanceState(), ViewController::AppearanceState::appeared);
    alert->dismissViewControllerAnimated(true);
    settle();
    EXPECT_TRUE(log->empty());
}

TEST_F(ModalPresentationTest, alertActionsRunAfterTheDismissalHasEnded) {
    auto alert =
        AlertController::alertControllerWithTitle("Oops!", "", AlertController::Style::alert);
    std::vector<std::string> ran;
    alert->addAction(AlertAction::actionWithTitle(
        "OK", AlertAction::Style::defaultStyle, [&](AlertAction& action) {
            ran.push_back(action.title());
            // Reads the link when the handler runs, which tells whether the dismissal had ended by
            // then.
            ran.push_back(root->presentedViewController() ? "stillPresented" : "dismissed");
        }));
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::cancel));
    // Taps are refused before the alert is shown, for index 2 when the actions are 0 and 1, and
    // again once an accepted tap has begun the dismissal.
    EXPECT_FALSE(alert->tapAction(0));
    root->presentViewController(alert, false);
    EXPECT_FALSE(alert->tapAction(2));
    ASSERT_TRUE(alert->tapAction(0));
    EXPECT_FALSE(alert->tapAction(1));
    EXPECT_TRUE(ran.empty());
    advance(screens.transitionDuration());
    EXPECT_EQ(ran, (std::vector<std::string>{"OK", "dismissed"}));
}

// Presents from viewDidLoad, as a first screen that shows a welcome screen over itself does.
class WelcomingScreen : public RecordingScreen {
public:
    WelcomingScreen(std::shared_ptr<Log> log, std::shared_ptr<ViewController> welcome)
        : RecordingScreen("Start", std::move(log)), welcome_(std::move(welcome)) {}
    void viewDidLoad() override {
        RecordingScreen::viewDidLoad();
        // Writes after the call has returned, so "presenting" ahead of `Welcome.viewDidLoad` shows
        // that the request was accepted but put off.
        write(presentViewController(welcome_, true) ? "presenting" : "refused");
    }

private:
    std::shared_ptr<ViewController> welcome_;
};

TEST_F(ModalPresentationTest, aPresentationFromViewDidLoadWaitsUntilTheScreenHasAppeared) {
    auto welcome = screen("Welcome");
    auto start = std::make_shared<WelcomingScreen>(log, welcome);
    auto tabs = std::make_shared<TabBarController>();
    // Two containers surround the start screen, so the presenter must be the tab bar controller,
    // the outer one.
    tabs->setViewControllers({std::make_shared<NavigationController>(start)});
    Window second(screens, {320, 568});
    second.setRootViewController(tabs);
    second.makeKeyAndVisible();
    EXPECT_EQ(takeLog(), (Log{"Start.viewDidLoad", "Start.presenting", "Start.viewWillAppear",
                              "Start.viewDidAppear", "Welcome.viewDidLoad",
                              "Start.viewWillDisappear", "Welcome.viewWillAppear"}));
    settle();
    EXPECT_EQ(takeLog(), (Log{"Start.viewDidDisappear", "Welcome.viewDidAppear"}));
    EXPECT_EQ(welcome->presentingViewController(), tabs);
    EXPECT_TRUE(second.isKeyWindow());
    EXPECT_FALSE(window.isKeyWindow());
}

}  // namespace
}  // namespace platform::screen_test
