/*
 * Checks how a navigation stack changes its list of screens and in which order the screens hear
 * about it. The screens write their lifecycle calls to one shared log. The list changes during the
 * call itself, while an animated transition leaves the "did" calls for later. Tests therefore read
 * the log once after the call and again after settle(), which lets the transition end. The later
 * tests use the same fixture for the navigation bar, the delegate, transition coordinators and the
 * interactive pop, which goes on until it is finished, cancelled or displaced by another
 * transition.
 */
#include "platform/screen/NavigationController.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>

#include "ScreenTestSupport.h"

namespace platform::screen_test {
namespace {

// Logs, at viewWillDisappear, what its transition coordinator says and, when the interaction
// ends, whether it was cancelled.
class SwipeAwareScreen : public RecordingScreen {
public:
    using RecordingScreen::RecordingScreen;
    void viewWillDisappear(bool animated) override {
        // The base call logs first, so the entry about the coordinator follows it directly. Some
        // tests rely on this and read it as entry 1 of the log.
        RecordingScreen::viewWillDisappear(animated);
        auto coordinator = transitionCoordinator();
        if (!coordinator) {
            write("noCoordinator");
            return;
        }
        write(coordinator->isInteractive() ? "interactive" : "notInteractive");
        // The callback holds a plain pointer to this screen, so the screen must live until the
        // interaction ends. The tests keep it in a shared pointer of their own.
        coordinator->notifyWhenInteractionChanges([this](const TransitionCoordinator& context) {
            write(context.isCancelled() ? "interactionCancelled" : "interactionFinished");
        });
    }
};

// Members are public: the lifecycle table's steps reach them.
class NavigationStack : public ScreenModelTest {
public:
    std::shared_ptr<RecordingScreen> a = screen("A");
    std::shared_ptr<RecordingScreen> b = screen("B");
    std::shared_ptr<RecordingScreen> c = screen("C");
    std::shared_ptr<RecordingScreen> d = screen("D");
    std::shared_ptr<NavigationController> navigation;

    // Shows the stack with the screens, unanimated, and starts an empty log.
    void showScreens(const std::vector<std::shared_ptr<ViewController>>& stack) {
        // The first screen becomes the root, so the list must not be empty: front() on an empty
        // vector is undefined.
        navigation = showStack(stack.front());
        for (std::size_t i = 1; i < stack.size(); ++i)
            navigation->pushViewController(stack[i], false);
        // Drops the calls made while the stack was built, so that a test sees only what its own
        // steps cause.
        log->clear();
    }
};

// One row of the lifecycle table. The two steps take the fixture as an argument because the rows
// are built before a fixture exists. duringCall holds what is logged by the time act returns, and
// afterTransition what settle() adds to it.
struct LifecycleCase {
    const char* name;
    std::function<void(NavigationStack&)> setUp;
    std::function<void(NavigationStack&)> act;
    Log duringCall;
    Log afterTransition;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// LifecycleCase. Failures then print the name of the row.
void PrintTo(const LifecycleCase& scenario, std::ostream* out) {
    *out << scenario.name;
}

// Adds the table row to the ordinary fixture. As it derives from NavigationStack, a running test
// can pass itself to the steps of its row.
class NavigationStackLifecycle : public NavigationStack,
                                 public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(NavigationStackLifecycle, callsComeInThePlatformsOrder) {
    const LifecycleCase& scenario = GetParam();
    scenario.setUp(*this);
    scenario.act(*this);
    // takeLog() also empties the log, so the second comparison sees only the calls made by
    // settle().
    EXPECT_EQ(takeLog(), scenario.duringCall);
    settle();
    EXPECT_EQ(takeLog(), scenario.afterTransition);
}

// Declared ahead because the table below names them; the definitions follow it.
void stackA(NavigationStack& t);
void stackAB(NavigationStack& t);
void stackABC(NavigationStack& t);

// A change without animation has its whole sequence in the first list and an empty second one.
// With animation the "will" calls come first and the "did" calls move to the second list. Both
// lists are empty where the top screen stays the same, even if screens below it are removed.
INSTANTIATE_TEST_SUITE_P(
    Stacks, NavigationStackLifecycle,
    ::testing::Values(
        LifecycleCase{"pushWithoutAnimation",
                      stackA,
                      [](NavigationStack& t) { t.navigation->pushViewController(t.b, false); },
                      {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear",
                       "A.viewDidDisappear", "B.viewDidAppear"},
                      {}},
        LifecycleCase{"pushAnimated",
                      stackA,
                      [](NavigationStack& t) { t.navigation->pushViewController(t.b, true); },
                      {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear"},
                      {"A.viewDidDisappear", "B.viewDidAppear"}},
        LifecycleCase{"popAnimated",
                      stackAB,
                      [](NavigationStack& t) { t.navigation->popViewControllerAnimated(true); },
                      {"B.viewWillDisappear", "A.viewWillAppear"},
                      {"B.viewDidDisappear", "A.viewDidAppear"}},
        LifecycleCase{"popAtTheRootDoesNothing",
                      stackA,
                      [](NavigationStack& t) {
                          // The root cannot be popped. The null result is checked here because the
                          // log alone would not show it.
                          EXPECT_EQ(t.navigation->popViewControllerAnimated(true), nullptr);
                      },
                      {},
                      {}},
        LifecycleCase{
            "popToRootSkipsTheScreensInBetween",
            stackABC,
            [](NavigationStack& t) { t.navigation->popToRootViewControllerAnimated(true); },
            {"C.viewWillDisappear", "A.viewWillAppear"},
            {"C.viewDidDisappear", "A.viewDidAppear"}},
        LifecycleCase{
            "popToAScreenInTheMiddle",
            stackABC,
            [](NavigationStack& t) { t.navigation->popToViewController(t.b, false); },
            {"C.viewWillDisappear", "B.viewWillAppear", "C.viewDidDisappear", "B.viewDidAppear"},
            {}},
        LifecycleCase{"setViewControllersWithANewTop",
                      stackAB,
                      [](NavigationStack& t) {
                          // B leaves the stack and D takes its place on top, so the transition
                          // runs from B to D. A stays covered and hears nothing.
                          t.navigation->setViewControllers({t.a, t.d}, true);
                      },
                      {"D.viewDidLoad", "B.viewWillDisappear", "D.viewWillAppear"},
                      {"B.viewDidDisappear", "D.viewDidAppear"}},
        LifecycleCase{"setViewControllersKeepingTheTop",
                      stackABC,
                      [](NavigationStack& t) { t.navigation->setViewControllers({t.c}, true); },
                      {},
                      {}},
        LifecycleCase{
            "aSecondPushFinishesTheFirstAtOnce",
            stackA,
            [](NavigationStack& t) {
                // The second push does not wait for the time of the first to pass. It ends that
                // transition at once, so A.viewDidDisappear and B.viewDidAppear come before C is
                // loaded.
                t.navigation->pushViewController(t.b, true);
                t.navigation->pushViewController(t.c, true);
            },
            {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear",
             "B.viewDidAppear", "C.viewDidLoad", "B.viewWillDisappear", "C.viewWillAppear"},
            {"B.viewDidDisappear", "C.viewDidAppear"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& info) {
        // GoogleTest builds the test name from this, so row names must be unique and free of
        // spaces and punctuation.
        return std::string(info.param.name);
    });

// The starting stacks are shown without animation, so no transition is running when the step under
// test begins.
void stackA(NavigationStack& t) {
    t.showScreens({t.a});
}
void stackAB(NavigationStack& t) {
    t.showScreens({t.a, t.b});
}
void stackABC(NavigationStack& t) {
    t.showScreens({t.a, t.b, t.c});
}

// There is no settle() here: the list, the top screen and the link from b to its stack are checked
// while the push is still running.
TEST_F(NavigationStack, theStackChangesAtOnceEvenWhenAnimated) {
    showScreens({a});
    EXPECT_TRUE(navigation->pushViewController(b, true));
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{a, b}));
    EXPECT_EQ(navigation->topViewController(), b);
    EXPECT_EQ(b->navigationController(), navigation);
}

// Logs what a screen can learn about its stack while it is told that it will disappear. Whether it
// is still listed and whether it is moving from its parent tell a pop from being covered by
// another screen.
class ProbingScreen : public RecordingScreen {
public:
    using RecordingScreen::RecordingScreen;
    void viewWillDisappear(bool animated) override {
        RecordingScreen::viewWillDisappear(animated);
        auto stack = navigationController();
        write(stack ? "hasStack" : "noStack");
        // A screen without a stack has nothing more to report, and the lines below would
        // dereference null.
        if (stack) {
            const auto& screens = stack->viewControllers();
            const bool listed =
                std::find(screens.begin(), screens.end(), shared_from_this()) != screens.end();
            write(listed ? "listed" : "notListed");
            write(isMovingFromParentViewController() ? "moving" : "staying");
        }
    }
};

TEST_F(NavigationStack, aPoppedScreenIsOffTheListButKeepsItsStackUntilItHasDisappeared) {
    auto popped = std::make_shared<ProbingScreen>("P", log);
    showScreens({a, popped});
    navigation->popViewControllerAnimated(true);
    // The list is shortened before viewWillDisappear runs, yet the screen can still reach its
    // stack in that call.
    EXPECT_EQ(takeLog(), (Log{"P.viewWillDisappear", "P.hasStack", "P.notListed", "P.moving",
                              "A.viewWillAppear"}));
    EXPECT_EQ(popped->navigationController(), navigation);
    // The link to the stack and the moving flag last until the transition has ended, and both are
    // cleared by then.
    settle();
    EXPECT_EQ(popped->navigationController(), nullptr);
    EXPECT_FALSE(popped->isMovingFromParentViewController());
}

TEST_F(NavigationStack, aCoveredScreenIsStillListed) {
    auto covered = std::make_shared<ProbingScreen>("P", log);
    showScreens({covered});
    // After a push the old top stays in the list below the new one, so it reports "listed" and
    // "staying", unlike a popped screen.
    navigation->pushViewController(b, false);
    EXPECT_EQ(takeLog(),
              (Log{"B.viewDidLoad", "P.viewWillDisappear", "P.hasStack", "P.listed", "P.staying",
                   "B.viewWillAppear", "P.viewDidDisappear", "B.viewDidAppear"}));
}

TEST_F(NavigationStack, onlyTheTopScreensViewIsInTheStacksView) {
    showScreens({a, b});
    EXPECT_TRUE(b->view()->isDescendantOfView(*window.view()));
    // A covered screen keeps its view, but that view is taken out of the hierarchy.
    EXPECT_EQ(a->view()->superview(), nullptr);
    navigation->popViewControllerAnimated(true);
    EXPECT_TRUE(a->view()->isDescendantOfView(*navigation->view()));
    // During the animated pop both views are in place, since the leaving one is still on the
    // screen. It is removed once the transition has ended.
    EXPECT_TRUE(b->view()->isDescendantOfView(*navigation->view()));
    settle();
    EXPECT_EQ(b->view()->superview(), nullptr);
    EXPECT_EQ(a->view()->frame(), window.bounds());
}

TEST_F(NavigationStack, pushesThatCannotBeDoneAreRefused) {
    showScreens({a});
    // Makes d the root of another stack. The variable keeps that stack alive, so d still belongs
    // to it when the push below is refused.
    auto other = std::make_shared<NavigationController>(d);
    EXPECT_FALSE(navigation->pushViewController(nullptr, false));
    // A screen that is already in the stack cannot be pushed a second time, and the next line
    // shows that a navigation controller cannot be pushed either.
    EXPECT_FALSE(navigation->pushViewController(a, false));
    EXPECT_FALSE(navigation->pushViewController(std::make_shared<NavigationController>(), false));
    EXPECT_FALSE(navigation->pushViewController(d, false));
    // A list with a duplicate or a null is refused as a whole: b is not taken over, and the stack
    // keeps its single screen.
    EXPECT_FALSE(navigation->setViewControllers({b, b}, false));
    EXPECT_FALSE(navigation->setViewControllers({b, nullptr}, false));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(log->empty());
}

TEST_F(NavigationStack, aStackThatIsNotShowingChangesWithoutAppearanceCalls) {
    auto hidden = std::make_shared<NavigationController>(a);
    // Animation is asked for, but nothing is on the screen to animate. The push and the pop are
    // complete when they return, and b has lost its link to the stack without settle().
    hidden->pushViewController(b, true);
    hidden->popToRootViewControllerAnimated(true);
    hidden->pushViewController(c, false);
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(b->navigationController(), nullptr);
    window.setRootViewController(hidden);
    window.makeKeyAndVisible();
    // Only the screen on top when the stack is first shown is loaded and told that it appears. A
    // and B never log a thing, not even viewDidLoad.
    EXPECT_EQ(takeLog(), (Log{"C.viewDidLoad", "C.viewWillAppear", "C.viewDidAppear"}));
}

TEST_F(NavigationStack, aPushAskedForFromViewDidLoadFollowsTheRunningOne) {
    // Asks for another push from inside viewDidLoad, which runs while its own push is still being
    // carried out.
    class PushingScreen : public RecordingScreen {
    public:
        PushingScreen(std::shared_ptr<Log> log, std::shared_ptr<ViewController> next)
            : RecordingScreen("P", std::move(log)), next_(std::move(next)) {}
        void viewDidLoad() override {
            RecordingScreen::viewDidLoad();
            navigationController()->pushViewController(next_, true);
            // Two screens are the root and this one. If the nested push had taken effect at once,
            // there would be three.
            write(navigationController()->viewControllers().size() == 2 ? "queued"
                                                                        : "pushedAtOnce");
        }

    private:
        std::shared_ptr<ViewController> next_;
    };
    showScreens({a});
    auto pushing = std::make_shared<PushingScreen>(log, c);
    navigation->pushViewController(pushing, true);
    // The queued push starts within the same outer call, after the "will" calls of the first one.
    // It ends that first transition early, so the log shows P appear in full before C is loaded.
    EXPECT_EQ(takeLog(), (Log{"P.viewDidLoad", "P.queued", "A.viewWillDisappear",
                              "P.viewWillAppear", "A.viewDidDisappear", "P.viewDidAppear",
                              "C.viewDidLoad", "P.viewWillDisappear", "C.viewWillAppear"}));
    settle();
    EXPECT_EQ(takeLog(), (Log{"P.viewDidDisappear", "C.viewDidAppear"}));
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
}

TEST_F(NavigationStack, replacingTheStackOnTheNextTurnAfterAPushKeepsOnlyTheNewestScreens) {
    showScreens({a, b, c, d});
    auto w = screen("W");
    navigation->pushViewController(w, true);
    // Posted rather than called, so that the new list is set in a later turn while the animated
    // push of w is still under way. The lambda refers to the local w, which is safe to use because
    // runDue() runs it before the test returns.
    test.queue().post([&] { navigation->setViewControllers({d, w}, true); });
    test.queue().runDue();
    settle();
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{d, w}));
    EXPECT_EQ(a->navigationController(), nullptr);
    // w is on top both before and after the replacement, so its push must still end with w shown.
    // d was covered by that push and ends as disappeared.
    EXPECT_EQ(w->appearanceState(), ViewController::AppearanceState::appeared);
    EXPECT_EQ(d->appearanceState(), ViewController::AppearanceState::disappeared);
}

TEST_F(NavigationStack, theBarShowsABackButtonAboveTheRootUnlessTheTopScreenHidesIt) {
    showScreens({a});
    // The reference is taken once and read after each step, so the bar has to follow changes to
    // the stack and to the items.
    NavigationBar& bar = navigation->navigationBar();
    EXPECT_FALSE(bar.showsBackButton());
    a->setTitle("Inbox");
    navigation->pushViewController(b, false);
    EXPECT_TRUE(bar.showsBackButton());
    // The title comes from the screen below the top one, which is where the button leads.
    EXPECT_EQ(bar.backButtonTitle(), "Inbox");
    // A back item set on the lower screen replaces that screen's title, and the bar takes it up
    // without another push.
    a->navigationItem().setBackBarButtonItem(
        BarButtonItem::withTitle(" ", BarButtonItem::Style::plain));
    EXPECT_EQ(bar.backButtonTitle(), " ");
    // A left item on the top screen takes the place of the back button until the item is set to
    // supplement it.
    b->navigationItem().setLeftBarButtonItem(
        BarButtonItem::withTitle("Close", BarButtonItem::Style::plain));
    EXPECT_FALSE(bar.showsBackButton());
    b->navigationItem().setLeftItemsSupplementBackButton(true);
    EXPECT_TRUE(bar.showsBackButton());
    // Hiding wins: the back button goes although the left item is still allowed to stand beside
    // it.
    b->navigationItem().setHidesBackButton(true);
    EXPECT_FALSE(bar.showsBackButton());
    EXPECT_EQ(bar.topItem(), b->sharedNavigationItem());
}

TEST_F(NavigationStack, theTopLayoutGuideCountsTheNavigationBarOnlyWhileItShows) {
    showScreens({a});
    // The bar accounts for 44 of the 64, so 20 remain when it is hidden. The new length holds at
    // once, even though the hiding is animated.
    EXPECT_EQ(a->topLayoutGuideLength(), 64);
    navigation->setNavigationBarHidden(true, true);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(a->topLayoutGuideLength(), 20);
}

class LoggingDelegate : public NavigationControllerDelegate {
public:
    explicit LoggingDelegate(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void navigationControllerWillShowViewController(NavigationController&, ViewController& screen,
                                                    bool) override {
        // The cast is not checked at run time. It holds because the screens in the test that uses
        // this delegate are RecordingScreens.
        log_->push_back("willShow " + static_cast<RecordingScreen&>(screen).name());
    }
    void navigationControllerDidShowViewController(NavigationController&, ViewController& screen,
                                                   bool) override {
        log_->push_back("didShow " + static_cast<RecordingScreen&>(screen).name());
    }

private:
    std::shared_ptr<Log> log_;
};

TEST_F(NavigationStack, theDelegateHearsWillShowBeforeAndDidShowAfterTheAppearanceCalls) {
    showScreens({a});
    auto delegate = std::make_shared<LoggingDelegate>(log);
    navigation->setDelegate(delegate);
    // willShow comes even before B is loaded, and didShow only after B.viewDidAppear. Delegate and
    // screens write to the same log, which makes the order between them visible.
    navigation->pushViewController(b, true);
    settle();
    EXPECT_EQ(takeLog(),
              (Log{"willShow B", "B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear",
                   "A.viewDidDisappear", "B.viewDidAppear", "didShow B"}));
}

TEST_F(NavigationStack, onlyAnimatedTransitionsHaveACoordinator) {
    auto top = std::make_shared<SwipeAwareScreen>("S", log);
    showScreens({a, top});
    navigation->popViewControllerAnimated(false);
    // Entry 0 is S.viewWillDisappear, and entry 1 is what the screen found out about its
    // coordinator.
    EXPECT_EQ((*log)[1], "S.noCoordinator");
    // Puts the screen back so that it can be popped a second time, now with animation; the log is
    // cleared to make entry 1 count from there again.
    navigation->pushViewController(top, false);
    log->clear();
    navigation->popViewControllerAnimated(true);
    EXPECT_EQ((*log)[1], "S.notInteractive");
    // The stack and the screen that is coming in share one coordinator, which is gone once the
    // transition has ended.
    EXPECT_EQ(navigation->transitionCoordinator(), a->transitionCoordinator());
    settle();
    EXPECT_EQ(a->transitionCoordinator(), nullptr);
}

// Starts each test with a recording root and, above it, a screen that reports on the swipe.
class SwipeBack : public NavigationStack {
protected:
    std::shared_ptr<SwipeAwareScreen> top = std::make_shared<SwipeAwareScreen>("S", log);
    // The base fixture has no use for top, so the stack is built here, once the members exist.
    void SetUp() override { showScreens({a, top}); }
};

TEST_F(SwipeBack, aFinishedSwipePopsTheTopScreen) {
    ASSERT_TRUE(navigation->beginInteractivePop());
    EXPECT_EQ(takeLog(), (Log{"S.viewWillDisappear", "S.interactive", "A.viewWillAppear"}));
    // As with a pop by code, the screen is off the list as soon as the swipe begins, before it is
    // known how the swipe ends.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    ASSERT_TRUE(navigation->finishInteractivePop());
    // The coordinator reports the end of the interaction at once, but the "did" calls wait until
    // the rest of the transition has run.
    EXPECT_EQ(takeLog(), (Log{"S.interactionFinished"}));
    settle();
    EXPECT_EQ(takeLog(), (Log{"S.viewDidDisappear", "A.viewDidAppear"}));
    EXPECT_EQ(top->navigationController(), nullptr);
    EXPECT_FALSE(navigation->isInteractivePopInProgress());
}

TEST_F(SwipeBack, aCancelledSwipePutsTheTopScreenBackInThePlatformsOrder) {
    ASSERT_TRUE(navigation->beginInteractivePop());
    log->clear();
    ASSERT_TRUE(navigation->cancelInteractivePop());
    // Only the notice of the cancellation comes at once. The top screen is also back on the list
    // by then, although the appearance calls follow later.
    EXPECT_EQ(takeLog(), (Log{"S.interactionCancelled"}));
    EXPECT_EQ(navigation->topViewController(), top);
    // A cancelled swipe cannot be finished afterwards, even while its return transition is still
    // running.
    EXPECT_FALSE(navigation->finishInteractivePop());
    settle();
    // The incoming screen is taken through its whole disappearance before the old top appears
    // again, so the calls of the two screens do not interleave.
    EXPECT_EQ(takeLog(), (Log{"A.viewWillDisappear", "A.viewDidDisappear", "S.viewWillAppear",
                              "S.viewDidAppear"}));
    EXPECT_EQ(top->navigationController(), navigation);
    EXPECT_EQ(a->view()->superview(), nullptr);
}

TEST_F(SwipeBack, theSwipeWaitsForTheUserWhateverTheTime) {
    ASSERT_TRUE(navigation->beginInteractivePop());
    log->clear();
    // An animated transition would end by itself as time passes; this one must stay open until it
    // is finished or cancelled.
    advance(10);
    EXPECT_TRUE(log->empty());
    EXPECT_TRUE(navigation->isInteractivePopInProgress());
}

TEST_F(SwipeBack, anotherTransitionDuringTheSwipeCancelsItFirst) {
    ASSERT_TRUE(navigation->beginInteractivePop());
    log->clear();
    navigation->pushViewController(c, false);
    // The whole return of S comes first, without settle(), and only then does the push of C begin.
    // S reports no coordinator in its second viewWillDisappear because that push is not animated.
    EXPECT_EQ(takeLog(), (Log{"S.interactionCancelled", "A.viewWillDisappear", "A.viewDidDisappear",
                              "S.viewWillAppear", "S.viewDidAppear", "C.viewDidLoad",
                              "S.viewWillDisappear", "S.noCoordinator", "C.viewWillAppear",
                              "S.viewDidDisappear", "C.viewDidAppear"}));
    EXPECT_EQ(navigation->viewControllers(),
              (std::vector<std::shared_ptr<ViewController>>{a, top, c}));
}

// Turns down each gesture that asks to begin, to show that the pop gesture respects its delegate.
class RefusingGestureDelegate : public GestureRecognizerDelegate {
public:
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return false; }
};

TEST_F(SwipeBack, theSwipeDoesNotBeginWhenItMayNot) {
    auto refusing = std::make_shared<RefusingGestureDelegate>();
    navigation->interactivePopGestureRecognizer().setDelegate(refusing);
    EXPECT_FALSE(navigation->beginInteractivePop());
    // Removes the refusal first, so that the next attempt can fail only because the recogniser is
    // disabled.
    navigation->interactivePopGestureRecognizer().setDelegate({});
    navigation->interactivePopGestureRecognizer().setEnabled(false);
    EXPECT_FALSE(navigation->beginInteractivePop());
    navigation->interactivePopGestureRecognizer().setEnabled(true);
    // The recogniser is free to begin again, but only the root is left and there is nothing to
    // pop. With no swipe running, cancelling fails as well.
    navigation->popViewControllerAnimated(false);
    EXPECT_FALSE(navigation->beginInteractivePop());
    EXPECT_FALSE(navigation->cancelInteractivePop());
    log->clear();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}  // namespace
}  // namespace platform::screen_test
