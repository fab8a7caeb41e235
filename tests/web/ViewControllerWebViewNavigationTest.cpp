/*
 * Drives web screens through pushes, pops, swipes and button taps, and checks what reaches the
 * hosted page, where the shared web view ends up and which screenshots cover a screen. Transitions
 * run on the test environment's queue, so what a test sees depends on when it looks: before
 * endTransitions the cover is still in place, afterwards it is gone. settle then lets outstanding
 * page work finish before triggers are counted. The screenshot tests need no navigation stack and
 * use plain views.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WebStackTest.h"
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/screen/Animator.h"
#include "platform/screen/Button.h"
#include "platform/screen/ImageView.h"
#include "platform/screen/LayoutConstraint.h"
#include "platform/screen/Picture.h"
#include "web/NavigationItemRefreshButton.h"
#include "web/RVNCustomActionBarButtonItem.h"
#include "web/RVNGoBackHandler.h"
#include "web/RVNViewPoppedObserver.h"
#include "web/ViewControllerWebViewNavigation.h"
#include "web/ViewScreenshot.h"

namespace web_test {
namespace {

using platform::View;

// Looks at direct subviews only; a tagged view nested deeper is not counted.
std::size_t countTagged(const View& view, int tag) {
    std::size_t count = 0;
    for (const auto& subview : view.subviews()) count += subview->tag() == tag ? 1 : 0;
    return count;
}

// Counts what the page has recorded since clearRecords was last called, which showStack does as
// its final step.
std::size_t navigateUps(const testing_support::ScriptedPage& page) {
    std::size_t count = 0;
    for (const auto& trigger : page.triggers()) count += trigger.type == "navigate-up" ? 1 : 0;
    return count;
}

class WebNavigationTest : public WebStackTest {};

TEST_F(WebNavigationTest, aCoveredScreenSendsNoNavigateUpAndAPoppedOneSendsExactlyOne) {
    auto screens = showStack({"A", "B"});
    auto pushed = makeScreen("C");
    navigation->pushViewController(pushed, true);
    endTransitions();
    settle();
    EXPECT_EQ(navigateUps(*hosted.page), 0u);
    EXPECT_EQ(countTagged(*screens[1]->view(), ScreenshotTag::hide), 0u);

    // makeScreen assigns no web view, so the pushed screen gets it here; its pop then has a page
    // to send navigate-up to.
    pushed->setWebView(hosted.webView);
    navigation->popViewControllerAnimated(true);
    // The cover exists only while the pop is running, so it has to be counted before
    // endTransitions.
    EXPECT_EQ(countTagged(*pushed->view(), ScreenshotTag::hide), 1u);
    endTransitions();
    settle();

    EXPECT_EQ(navigateUps(*hosted.page), 1u);
    ASSERT_EQ(hosted.page->triggers().size(), 1u);
    EXPECT_EQ(hosted.page->triggers()[0].payload, nlohmann::json::object());
    EXPECT_EQ(countTagged(*pushed->view(), ScreenshotTag::hide), 0u);
    EXPECT_EQ(hosted.webView->superview(), screens[1]->view());
}

TEST_F(WebNavigationTest, aScreenThatAppearsAgainTakesTheWebViewBackBelowItsScreenshotAndDropsTheScreenshot) {
    auto screens = showStack({"A"});
    // Stands for the cover left on a screen when another one takes the web view away from it.
    rvn_takeScreenShotAndAdditToView(*screens[0]->view());
    auto pushed = makeScreen("B");
    pushed->setWebView(hosted.webView);
    // Moves the web view out of the first screen's view, so that its return below is the work of
    // the pop and not left over from the setup.
    pushed->view()->addSubview(hosted.webView);
    navigation->pushViewController(pushed, false);
    navigation->popViewControllerAnimated(true);

    // Checked in the middle of the transition: the last subview is drawn on top, so the screenshot
    // must come last with the web view directly beneath it.
    const auto& subviews = screens[0]->view()->subviews();
    ASSERT_GE(subviews.size(), 2u);
    EXPECT_EQ(subviews.back()->tag(), ScreenshotTag::show);
    EXPECT_EQ(subviews[subviews.size() - 2], hosted.webView);
    endTransitions();
    EXPECT_EQ(countTagged(*screens[0]->view(), ScreenshotTag::show), 0u);
    // Exactly four constraints of the screen's view may involve the web view after its return;
    // pinning it twice would raise the count.
    std::size_t pins = 0;
    for (const auto& constraint : screens[0]->view()->constraints()) pins += constraint->involves(*hosted.webView) ? 1 : 0;
    EXPECT_EQ(pins, 4u);
}

TEST_F(WebNavigationTest, anInteractiveSwipeCoversTheScreenInsteadOfNavigatingUp) {
    auto screens = showStack({"A", "B"});
    ASSERT_TRUE(navigation->beginInteractivePop());
    EXPECT_EQ(countTagged(*screens[1]->view(), ScreenshotTag::show), 1u);
    // The first swipe is cancelled and the second finished, so the counter shows that only a
    // completed swipe reports swipeBackFinished.
    EXPECT_TRUE(navigation->cancelInteractivePop());
    endTransitions();
    EXPECT_EQ(screens[1]->swipesFinished, 0);

    ASSERT_TRUE(navigation->beginInteractivePop());
    EXPECT_TRUE(navigation->finishInteractivePop());
    endTransitions();
    settle();
    EXPECT_EQ(screens[1]->swipesFinished, 1);
    EXPECT_EQ(navigateUps(*hosted.page), 0u);
}

TEST_F(WebNavigationTest, theRefreshButtonReachesTheScreensActionWithTheRefreshEvent) {
    auto screens = showStack({"A"});
    rvn_addRefreshButtonToTarget(screens[0]->navigationItem(), screens[0]);
    auto* button = dynamic_cast<RVNCustomActionBarButtonItem*>(screens[0]->navigationItem().rightBarButtonItem().get());
    // The cast gives null for any other kind of bar button, and the checks below dereference it.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->image().name, "refresh");
    EXPECT_EQ(button->style(), platform::BarButtonItem::Style::plain);
    EXPECT_EQ(button->imageInsets(), (platform::EdgeInsets{0, -10, 0, 6}));
    EXPECT_TRUE(button->tap());
    // The recorded text is argument, slash, callback event; the refresh button uses "refresh" for
    // both.
    EXPECT_EQ(screens[0]->performed, std::vector<std::string>{"refresh/refresh"});
}

TEST_F(WebNavigationTest, aWebScreensRefreshReloadsThePageAndOtherActionsSendTheirEvent) {
    auto screen = std::make_shared<RVNSharedWebViewController>();
    screen->setWebView(hosted.webView);
    rvn_addRefreshButtonToTarget(screen->navigationItem(), screen);
    // Opening the page has already cost requests, so the reload is measured as a difference of
    // one.
    const auto before = server.requestCount();
    screen->navigationItem().rightBarButtonItem()->tap();
    EXPECT_TRUE(env.queue().runUntil([&] { return !hosted.webView->isLoading(); }, 20));
    settle();
    EXPECT_EQ(server.requestCount(), before + 1);

    auto share = RVNCustomActionBarButtonItem::initWithTitle("Del", platform::BarButtonItem::Style::done, screen, "share",
                                                             "sharePressed", &RVNNavigationalWebViewController::performButtonAction);
    share->tap();
    settle();
    ASSERT_EQ(hosted.page->triggers().size(), 1u);
    // The trigger takes its type from the callback event "sharePressed", not from the argument
    // "share".
    EXPECT_EQ(hosted.page->triggers()[0].type, "sharePressed");
}

TEST_F(WebNavigationTest, aButtonWhoseScreenIsGoneDoesNothing) {
    std::shared_ptr<platform::BarButtonItem> button;
    {
        // The test's own reference to the screen ends with this block, while the button lives on
        // outside it. The tap still returns true, so its result does not tell whether a screen was
        // there to act.
        auto screen = makeScreen("gone");
        button = RVNCustomActionBarButtonItem::initWithTitle("Del", platform::BarButtonItem::Style::done, screen, "a",
                                                             "b", &RVNNavigationalWebViewController::performButtonAction);
    }
    EXPECT_TRUE(button->tap());
}

// Screenshot removal per device: the oldest phones fade it out after a pause.
struct RemovalCase {
    const char* name;
    const char* model;
    // When false, the screenshots are gone as soon as rvn_removeShowScreenshot returns, without
    // the queue advancing.
    bool fades;
};

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test;
// TestWithParam would bring in a second Test base.
class ScreenshotRemovalTest : public WebShellTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(ScreenshotRemovalTest, removesEveryScreenshotWithTheTag) {
    platform::Environment::current().device().setModelIdentifier(GetParam().model);
    auto view = std::make_shared<View>(platform::Rect{0, 0, 320, 480});
    rvn_takeScreenShotAndAdditToView(*view);
    rvn_takeScreenShotAndAdditToView(*view);
    // Carries the other tag and must outlive the removal, as the last check confirms.
    addScreenshotToView(*view, ScreenshotTag::hide);
    // Keeps the first screenshot reachable, so its alpha can be read while it fades.
    const auto shot = view->subviews().front();
    auto& animator = platform::ScreenEnvironment::current().animator();

    rvn_removeShowScreenshot(*view);
    if (!GetParam().fades) {
        EXPECT_EQ(countTagged(*view, ScreenshotTag::show), 0u);
    } else {
        // The three steps reach 0.39, 0.55 and 0.71 seconds. Opaque, half faded and gone at those
        // times fits a pause of 0.4 seconds and a linear fade of 0.3: (0.55 - 0.4) / 0.3 = 0.5.
        env.queue().advance(0.39);
        EXPECT_EQ(countTagged(*view, ScreenshotTag::show), 2u);
        EXPECT_EQ(animator.presentationAlpha(*shot), 1);
        env.queue().advance(0.16);
        EXPECT_NEAR(animator.presentationAlpha(*shot), 0.5, 1e-6);
        env.queue().advance(0.16);
        EXPECT_EQ(countTagged(*view, ScreenshotTag::show), 0u);
    }
    EXPECT_EQ(countTagged(*view, ScreenshotTag::hide), 1u);
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreenshotRemovalTest,
                         ::testing::Values(RemovalCase{"oldestPhone", "iPhone3,1", true},
                                           RemovalCase{"laterPhone", "iPhone7,2", false},
                                           RemovalCase{"tablet", "iPad6,7", false},
                                           RemovalCase{"simulator", "x86_64", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebShellTest, removingScreenshotsFromAViewWithoutAnyChangesNothing) {
    auto view = std::make_shared<View>(platform::Rect{0, 0, 100, 100});
    auto child = std::make_shared<View>();
    view->addSubview(child);
    rvn_removeHideScreenshot(*view);
    EXPECT_EQ(view->subviews(), std::vector<std::shared_ptr<View>>{child});
}

TEST_F(WebShellTest, aShowScreenshotIsATaggedPictureOfTheViewOnTop) {
    auto view = std::make_shared<View>(platform::Rect{10, 20, 320, 480});
    view->addSubview(std::make_shared<View>());
    rvn_takeScreenShotAndAdditToView(*view);
    auto shot = std::dynamic_pointer_cast<platform::ImageView>(view->subviews().back());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->tag(), 11100111);
    // The view's own origin of (10, 20) must not carry over, because the screenshot is placed in
    // the view's coordinates, where the top left corner is (0, 0).
    EXPECT_EQ(shot->frame(), (platform::Rect{0, 0, 320, 480}));
    ASSERT_TRUE(shot->picture());
    EXPECT_TRUE(shot->picture()->shows(*view));
    EXPECT_EQ(shot->picture()->scale(), 2.0);
}

// ---- Back buttons and popping

class PoppedScreen : public TestWebScreen, public RVNViewPoppedObserver, public RVNGoBackHandler {
public:
    // Separate counters show whether a back button popped the screen or called doGoBack instead.
    int popped = 0;
    int wentBack = 0;
    void rvn_viewPopped() override { ++popped; }
    void doGoBack() override { ++wentBack; }
};

TEST_F(WebNavigationTest, theDefaultBackButtonIsABlankTitleWithoutAction) {
    auto screens = showStack({"A"});
    rvn_setDefaultBackButton(*screens[0]);
    auto back = screens[0]->navigationItem().backBarButtonItem();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title(), " ");
    EXPECT_EQ(back->style(), platform::BarButtonItem::Style::plain);
    EXPECT_FALSE(back->hasAction());
}

struct BackButtonCase {
    const char* name;
    void (*install)(platform::ViewController&);
    double space;
    // True when a tap takes the screen off the stack, false when it calls doGoBack and leaves both
    // screens in place.
    bool pops;
};

class BackButtonTest : public WebNavigationTest, public ::testing::WithParamInterface<BackButtonCase> {};

TEST_P(BackButtonTest, isATwentyPointButtonAfterAFixedSpace) {
    auto screens = showStack({"A"});
    auto screen = std::make_shared<PoppedScreen>();
    navigation->pushViewController(screen, false);
    GetParam().install(*screen);

    const auto& items = screen->navigationItem().leftBarButtonItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->kind(), platform::BarButtonItem::Kind::fixedSpace);
    EXPECT_EQ(items[0]->width(), GetParam().space);
    auto button = std::dynamic_pointer_cast<platform::Button>(items[1]->customView());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame(), (platform::Rect{0, 0, 20, 20}));
    EXPECT_EQ(button->backgroundImage(platform::Button::State::normal).name, "back");
    EXPECT_EQ(button->backgroundImage(platform::Button::State::highlighted).name, "back-enabled");

    EXPECT_TRUE(button->tap());
    EXPECT_EQ(navigation->viewControllers().size(), GetParam().pops ? 1u : 2u);
    EXPECT_EQ(screen->wentBack, GetParam().pops ? 0 : 1);
    // Even after a pop the hook has not been called yet: rvn_viewPopped arrives through the main
    // queue, so the count moves only once runDue has run.
    EXPECT_EQ(screen->popped, 0);
    env.queue().runDue();
    EXPECT_EQ(screen->popped, GetParam().pops ? 1 : 0);
}

// The negative widths are the fixed space in front of the button. Only the modal kind pops; the
// payment kind leaves the decision to the screen's doGoBack.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BackButtonTest,
    ::testing::Values(BackButtonCase{"modal", &rvn_setBackButtonForViewPushedFromModalViewController, -10, true},
                      BackButtonCase{"payment", &rvn_setBackButtonForPaymentPage, -8, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebNavigationTest, poppingAScreenWithoutThePoppedHookOnlyPops) {
    auto screens = showStack({"A", "B"});
    // TestWebScreen does not implement RVNViewPoppedObserver, so the pop has to work with nobody
    // to notify.
    rvn_popViewController(*screens[1]);
    EXPECT_EQ(stackNames(), std::vector<std::string>{"A"});
}

TEST_F(WebNavigationTest, performingASegueUsesTheScreenAsSender) {
    auto screens = showStack({"A"});
    EXPECT_TRUE(rvn_performSegueWithID(*screens[0], "webviewPush"));
    // The new screen comes straight from the storyboard scene and keeps the name "pushed" given by
    // the factory in SetUp, since makeScreen never renames it.
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A", "pushed"}));
    EXPECT_FALSE(rvn_performSegueWithID(*screens[0], "noSuchSegue"));
}

}  // namespace
}  // namespace web_test
