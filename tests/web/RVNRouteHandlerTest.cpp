/*
 * Feeds page routes, as JSON, to a route handler and checks what becomes of a stack of named web
 * screens. A test first builds the stack with showStack, then sends a route either as an event
 * from the hosted page or directly through handleRoute, and then moves the queue's clock to let
 * delayed steps run. The number of back titles plus one is the depth the page wants, and the
 * handler compares it with the stack to push, trim or leave it. One web view is shared by the
 * screens and moves to the pushed one. The handler finds the stack through the shared navigation
 * context, so a route sent while that is empty moves nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WebStackTest.h"
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/screen/Animator.h"
#include "web/RVNCustomActionBarButtonItem.h"
#include "web/RVNNavigationContext.h"
#include "web/RVNRouteHandler.h"
#include "web/ViewScreenshot.h"

namespace web_test {
namespace {

using nlohmann::json;

class RVNRouteHandlerTest : public WebStackTest {
protected:
    std::shared_ptr<RVNRouteHandler> handler;

    // The base class has to be set up first, because it creates the web view the handler is built
    // on. listenForRoute connects the handler to events from the page; tests that call handleRoute
    // go past that connection.
    void SetUp() override {
        WebStackTest::SetUp();
        handler = RVNRouteHandler::initWithWebView(hosted.webView);
        handler->listenForRoute();
    }

    // An empty list of titles still gives a "back" key with an empty array. That is a history at
    // its first level, which differs from a route without "back", where no screens are moved.
    static json back(std::vector<std::string> titles) { return {{"back", titles}}; }
    // Looks at the direct subviews of the screen's view; a screenshot nested deeper would not be
    // found.
    static bool hasScreenshot(platform::ViewController& screen, int tag) {
        for (const auto& subview : screen.view()->subviews()) {
            if (subview->tag() == tag) return true;
        }
        return false;
    }
};

TEST_F(RVNRouteHandlerTest, aRouteFromThePageIsConfirmedAndPushesOneScreenForOneBackTitle) {
    auto screens = showStack({"A"});
    // The first argument is the identifier of the event. It comes back as the text "5" in the
    // page's callbacks, which is how the page learns that its route was received.
    hosted.page->sendEvent(5, "route", back({"Mine sendinger"}));
    settle();

    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A", "pushed"}));
    EXPECT_EQ(hosted.page->triggerCallbacks(), std::vector<std::string>{"5"});
    // The web view has left the old screen for the pushed one, and a tagged screenshot takes its
    // place in the old screen, which would otherwise be without its page during the push.
    EXPECT_EQ(hosted.webView->superview(), top()->view());
    EXPECT_EQ(top()->webView(), hosted.webView);
    EXPECT_TRUE(top()->hidesBottomBarWhenPushed());
    EXPECT_TRUE(hasScreenshot(*screens[0], ScreenshotTag::show));
    EXPECT_EQ(screens[0]->spinnerStops, 1);
}

TEST_F(RVNRouteHandlerTest, goingBackWithoutLastPageKeepsTheFirstScreensOnTheNextTurn) {
    showStack({"A", "X", "Y", "Z"});
    // One back title asks for two levels and the stack has four, so the first two, A and X, are
    // kept. The stack is still whole right after the call; the trimming waits for the next turn of
    // the queue.
    handler->handleRoute(back({"Mine sendinger"}));
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A", "X", "Y", "Z"}));

    env.queue().runDue();
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A", "X"}));
}

TEST_F(RVNRouteHandlerTest, goingBackWithLastPagePushesAndKeepsTheNewestScreensOnTheNextTurn) {
    auto screens = showStack({"A", "X", "Y", "Z"});
    // With lastPage the page moves forward although its history is shorter than the stack. The new
    // screen is pushed at once, making five, and the next turn keeps the newest two, Z and the
    // pushed one, instead of the first two.
    handler->handleRoute({{"back", {"Mine sendinger"}}, {"lastPage", true}});
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A", "X", "Y", "Z", "pushed"}));
    EXPECT_TRUE(hasScreenshot(*screens[3], ScreenshotTag::show));

    env.queue().runDue();
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"Z", "pushed"}));
}

TEST_F(RVNRouteHandlerTest, threeBackTitlesOnASingleScreenPerformTheDoublePush) {
    auto screens = showStack({"A"});
    // Three titles ask for four levels, but there is one screen. Two screens are pushed, the
    // second after secondPushDelay, so the stack ends at three and not at four. The bottom screen
    // takes the first title, "Hjem".
    handler->handleRoute(back({"Hjem", "Sendinger", "Sending"}));
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A", "pushed"}));
    EXPECT_EQ(screens[0]->navigationItem().title(), "Hjem");

    env.queue().advance(RVNSharedWebViewController::secondPushDelay);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A", "pushed", "pushed"}));
    // The web view's place is checked once both transitions have ended, and by then it has to be
    // in the second pushed screen.
    endTransitions();
    EXPECT_EQ(hosted.webView->superview(), top()->view());
}

TEST_F(RVNRouteHandlerTest, threeBackTitlesOnThreeScreensPushOnceAndTitleTheBottomWithTheLastTitleInside) {
    auto screens = showStack({"A", "X", "Y"});
    // Four levels are wanted and three are there, so a single push is enough. The bottom screen
    // gets "Sendinger", the second of the three titles, and the screens between keep theirs.
    handler->handleRoute(back({"Hjem", "Sendinger", "Sending"}));
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A", "X", "Y", "pushed"}));
    EXPECT_EQ(screens[0]->navigationItem().title(), "Sendinger");
    EXPECT_EQ(screens[1]->navigationItem().title(), "X");
    EXPECT_EQ(screens[2]->navigationItem().title(), "Y");
    // Letting two seconds pass shows that no delayed second push or trimming follows.
    env.queue().advance(2);
    EXPECT_EQ(navigation->viewControllers().size(), 4u);
}

TEST_F(RVNRouteHandlerTest, aHistoryThatMatchesTheStackMovesNothing) {
    auto screens = showStack({"A", "X"});
    // One title asks for two levels and two screens are there. The bottom title stays "A" as well:
    // a matching history does not retitle the stack with "Hjem".
    handler->handleRoute(back({"Hjem"}));
    env.queue().advance(2);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A", "X"}));
    EXPECT_EQ(screens[0]->navigationItem().title(), "A");
}

TEST_F(RVNRouteHandlerTest, aRouteWithoutBackMovesNoScreensButSetsTitleButtonAndAddresses) {
    auto screens = showStack({"A", "X"});
    // The list of addresses holds a number beside a string. The number is dropped and the string
    // is kept, so one bad entry does not cost the page its other addresses.
    handler->handleRoute({{"title", "Sending 70123"},
                          {"actions", json::array({{{"action", "save"}, {"title", "Lagre"}, {"callbackEvent", "saved"}}})},
                          {"interceptUrls", json::array({"https://x.example/map", 7})}});
    env.queue().advance(2);

    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A", "X"}));
    EXPECT_EQ(screens[1]->navigationItem().title(), "Sending 70123");
    ASSERT_TRUE(screens[1]->navigationItem().rightBarButtonItem());
    EXPECT_EQ(screens[1]->navigationItem().rightBarButtonItem()->title(), "Lagre");
    EXPECT_EQ(screens[1]->interceptURLs(), std::vector<std::string>{"https://x.example/map"});
    EXPECT_TRUE(screens[0]->interceptURLs().empty());
}

TEST_F(RVNRouteHandlerTest, titleButtonAndAddressesGoToThePushedScreen) {
    showStack({"A"});
    // The push is made before the title and addresses are handed out, so they land on the new
    // screen and not on the one that was on top when the route arrived.
    handler->handleRoute({{"back", {"Hjem"}}, {"title", "Detaljer"}, {"interceptUrls", {"https://x.example/a"}}});
    EXPECT_EQ(top()->name, "pushed");
    EXPECT_EQ(top()->navigationItem().title(), "Detaljer");
    EXPECT_EQ(top()->interceptURLs(), std::vector<std::string>{"https://x.example/a"});
}

TEST_F(RVNRouteHandlerTest, onlyTheLastActionsButtonIsShownAndItsTapReachesTheScreen) {
    auto screens = showStack({"A"});
    // There is room for one button, so the later entry replaces the earlier: "Del" is shown, and a
    // tap on it reports "share/sharePressed", the action and the callback event joined by a slash.
    handler->handleRoute({{"actions", json::array({{{"action", "edit"}, {"title", "Endre"}, {"callbackEvent", "editPressed"}},
                                                   {{"action", "share"}, {"title", "Del"}, {"callbackEvent", "sharePressed"}}})}});
    auto button = screens[0]->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->title(), "Del");
    EXPECT_TRUE(button->tap());
    EXPECT_EQ(screens[0]->performed, std::vector<std::string>{"share/sharePressed"});
}

TEST_F(RVNRouteHandlerTest, anEmptyActionListLeavesTheCurrentButton) {
    auto screens = showStack({"A"});
    auto existing = platform::BarButtonItem::withTitle("Behold", platform::BarButtonItem::Style::plain);
    screens[0]->navigationItem().setRightBarButtonItem(existing);
    handler->handleRoute({{"actions", json::array()}});
    // The same object has to be there, not just one with an equal title. An empty list therefore
    // means "no change" and cannot be used to remove a button.
    EXPECT_EQ(screens[0]->navigationItem().rightBarButtonItem(), existing);
}

// What the page sends for one button and what should come of it. The expected text is compared
// with the image name or the title, depending on the kind, and cancels tells which of the screen's
// two lists the tap should end up in.
struct ButtonCase {
    const char* name;
    json item;
    platform::BarButtonItem::Kind kind;
    std::string titleOrImage;
    platform::BarButtonItem::Style style;
    platform::EdgeInsets insets;
    bool cancels;
};

class RVNRouteButtonTest : public RVNRouteHandlerTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(RVNRouteButtonTest, buildsTheButtonThePageAskedFor) {
    auto screens = showStack({"A"});
    handler->handleRoute({{"actions", json::array({GetParam().item})}});
    auto* button = dynamic_cast<RVNCustomActionBarButtonItem*>(screens[0]->navigationItem().rightBarButtonItem().get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->kind(), GetParam().kind);
    const std::string shown = button->kind() == platform::BarButtonItem::Kind::image ? button->image().name : button->title();
    EXPECT_EQ(shown, GetParam().titleOrImage);
    EXPECT_EQ(button->style(), GetParam().style);
    EXPECT_EQ(button->imageInsets(), GetParam().insets);
    const json& item = GetParam().item;
    // The check for an object is needed because value() throws on any other JSON type, and one of
    // the cases is a plain string.
    EXPECT_EQ(button->argument(), item.is_object() ? item.value("action", "") : "");
    EXPECT_EQ(button->callbackEvent(), item.is_object() ? item.value("callbackEvent", "") : "");
    EXPECT_EQ(button->target(), screens[0]);

    button->tap();
    // For the save action this is "save/saved". With missing keys both halves are empty and it is
    // "/": such a button can still be tapped and still reaches the screen.
    const std::string expected = button->argument() + "/" + button->callbackEvent();
    EXPECT_EQ(screens[0]->cancelled, GetParam().cancels ? std::vector<std::string>{expected} : std::vector<std::string>{});
    EXPECT_EQ(screens[0]->performed, GetParam().cancels ? std::vector<std::string>{} : std::vector<std::string>{expected});
}

using Kind = platform::BarButtonItem::Kind;
using Style = platform::BarButtonItem::Style;

// The "refresh" and "cancel" actions show an image even though a title was sent, while "close"
// keeps its title and still cancels. The bare string "refresh" is not taken for the action of that
// name; it gives an untitled button like the empty object.
INSTANTIATE_TEST_SUITE_P(
    Actions, RVNRouteButtonTest,
    ::testing::Values(
        ButtonCase{"refreshIcon", {{"action", "refresh"}, {"title", "Oppdater"}, {"callbackEvent", "refreshPackages"}},
                   Kind::image, "refresh", Style::plain, {0, -6, 0, 6}, false},
        ButtonCase{"cancelIcon", {{"action", "cancel"}, {"title", "Avbryt"}, {"callbackEvent", "cancelled"}},
                   Kind::image, "icon_x", Style::plain, {0, -10, 0, 6}, true},
        ButtonCase{"cancelText", {{"action", "close"}, {"title", "Avbryt"}, {"callbackEvent", "closed"}},
                   Kind::title, "Avbryt", Style::done, {}, true},
        ButtonCase{"text", {{"action", "save"}, {"title", "Lagre"}, {"callbackEvent", "saved"}}, Kind::title, "Lagre",
                   Style::done, {}, false},
        ButtonCase{"missingKeys", json::object(), Kind::title, "", Style::done, {}, false},
        ButtonCase{"notAnObject", "refresh", Kind::title, "", Style::done, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RVNRouteHandlerTest, theTargetIsTheLowestWebScreenWhenTheTopHostsNoPage) {
    auto screens = showStack({"A", "X"});
    auto plain = std::make_shared<platform::ViewController>();
    // With a screen that hosts no page on top, the handler does not take the nearest web screen
    // below it, X, but the lowest one, A.
    navigation->pushViewController(plain, false);
    handler->handleRoute({{"title", "Ny"}});
    EXPECT_EQ(handler->currentVisibleConsignmentViewController(), screens[0]);
    EXPECT_EQ(screens[0]->navigationItem().title(), "Ny");
    EXPECT_EQ(plain->navigationItem().title(), "");
}

TEST_F(RVNRouteHandlerTest, aProfileScreenAtTheBottomCountsAsOneLevelAndPushesSingly) {
    showStack({"P"}, "profile");
    handler->handleRoute(back({}));
    // The profile screen at the bottom counts as one level, which is what an empty history asks
    // for, so nothing moves. With one title two levels are wanted, and the single push is not
    // followed by a delayed second one.
    EXPECT_EQ(handler->offset(), 1u);
    EXPECT_EQ(stackNames(), std::vector<std::string>{"P"});

    handler->handleRoute(back({"Profil"}));
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"P", "pushed"}));
    env.queue().advance(2);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"P", "pushed"}));
}

TEST_F(RVNRouteHandlerTest, theStackOfTheWebScreenThatAppearedLastIsUsed) {
    showStack({"A"});
    EXPECT_EQ(RVNNavigationContext::shared().mainNavController(), navigation);
    // showStack has made this stack the shared one, as the line above checks. Once the context is
    // cleared, the handler has no stack to work on, and the route is ignored instead of being
    // applied to a stack remembered from before.
    RVNNavigationContext::shared().setMainNavController(nullptr);
    handler->handleRoute(back({"Hjem"}));
    EXPECT_EQ(stackNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(handler->mainNavigationController(), nullptr);
}

TEST_F(RVNRouteHandlerTest, aRouteHandlerThatIsGoneLeavesTheStackAloneButTheRouteIsConfirmed) {
    showStack({"A"});
    // After the reset the listener has no handler to pass the route to. The page still gets its
    // confirmation, so confirming an event does not depend on the route being carried out.
    handler.reset();
    hosted.page->sendEvent(8, "route", back({"Hjem"}));
    settle();
    EXPECT_EQ(stackNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(hosted.page->triggerCallbacks(), std::vector<std::string>{"8"});
}

TEST_F(RVNRouteHandlerTest, aPagesHostileRouteCannotExhaustTheApplication) {
    showStack({"A"});
    json many = json::array();
    // Even positions hold numbers and odd ones strings, and the other keys of the route have the
    // wrong types too. The length of the history is not turned into a number of screens: one is
    // pushed at once, with at most one animation running. The queue is not advanced here, so later
    // steps are not covered.
    for (int i = 0; i < 100000; ++i) many.push_back(i % 2 ? json("x") : json(i));
    handler->handleRoute({{"back", many}, {"lastPage", "yes"}, {"title", 5}, {"actions", 3}});
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"A", "pushed"}));
    EXPECT_LE(screens.animator().runningCount(), 1u);
}

// The pushed web view fades in on the oldest phones and on tablets.
struct FadeCase {
    const char* name;
    const char* model;
    platform::UserInterfaceIdiom idiom;
    // The opacity as drawn 0.3 and 0.525 seconds after the route.
    double alphaAt0_3;
    double alphaAt0_525;
};

class RVNRouteFadeTest : public RVNRouteHandlerTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(RVNRouteFadeTest, fadesThePushedWebViewIn) {
    auto& device = platform::Environment::current().device();
    // The device is set before the route is handled, so the push already sees the model and idiom
    // of the case.
    device.setModelIdentifier(GetParam().model);
    device.setUserInterfaceIdiom(GetParam().idiom);
    showStack({"A"});
    handler->handleRoute(back({"Hjem"}));
    // The view's own opacity is at its final value at once. The fade shows only in the animator's
    // presentation value, so that is the one to read while it runs.
    EXPECT_EQ(hosted.webView->alpha(), 1);
    env.queue().advance(0.3);
    EXPECT_NEAR(screens.animator().presentationAlpha(*hosted.webView), GetParam().alphaAt0_3, 1e-6);
    // The steps add up: 0.3 and 0.225 give the second sample at 0.525 seconds.
    env.queue().advance(0.225);
    EXPECT_NEAR(screens.animator().presentationAlpha(*hosted.webView), GetParam().alphaAt0_525, 1e-6);
    env.queue().advance(1);
    EXPECT_EQ(screens.animator().presentationAlpha(*hosted.webView), 1);
}

// On the tablet the opacity equals the elapsed seconds, as in an even fade lasting one second. The
// oldest phone is still at 0 after 0.3 seconds and half visible at 0.525. The other phone has no
// fade and is at 1 throughout.
INSTANTIATE_TEST_SUITE_P(
    Devices, RVNRouteFadeTest,
    ::testing::Values(FadeCase{"oldestPhone", "iPhone3,1", platform::UserInterfaceIdiom::phone, 0, 0.5},
                      FadeCase{"tablet", "iPad4,1", platform::UserInterfaceIdiom::pad, 0.3, 0.525},
                      FadeCase{"phone", "iPhone7,2", platform::UserInterfaceIdiom::phone, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace web_test
