/*
 * Follows a launched application delegate through leaving, returning, opening addresses and login
 * changes. The tests drive the headless application object, which calls the delegate, and then
 * read the results from posted events, outside packages, window state or the debug log. Brand
 * matters in several places: the main brand talks to the social SDK, the sister brand to the
 * rating prompt. useBrand() therefore comes before launch(), which sets those packages up.
 */
#include <gtest/gtest.h>

#include "app/AppEvents.h"
#include "app/AppShellTestSupport.h"
#include "platform/outside/HeadlessRatingPrompt.h"
#include "platform/screen/NavigationController.h"
#include "platform/outside/HeadlessSocialNetworkSDK.h"
#include "services/DebugLog.h"

namespace {

using app_shell_test::AppShellTest;
using app_shell_test::EventRecorder;

class KDVAppDelegateLifecycle : public AppShellTest {};

TEST_F(KDVAppDelegateLifecycle, comingBackToTheForegroundRefreshesThePagesThenActivates) {
    launch();
    std::vector<std::string> order;
    auto refresh = AppEvents::subscribe(AppEvents::refreshJSONContentNotification, [&](const platform::Notification& n) {
        EXPECT_EQ(n.sender, delegate.get());
        // Records the state at the moment of posting. A refresh sent after the activation would
        // add "active" and fail the comparison, so the pages are known to be told first.
        order.push_back(application().applicationState() == platform::Application::State::active ? "active" : "refresh");
    });
    application().enterBackground();
    application().enterForeground();
    EXPECT_EQ(order, std::vector<std::string>{"refresh"});
    EXPECT_EQ(application().applicationState(), platform::Application::State::active);
    // One activation comes from the launch and one from the return.
    EXPECT_EQ(outside().headlessSocialNetworkSDK()->activations(), 2);
}

TEST_F(KDVAppDelegateLifecycle, theStoredPushPayloadIsDroppedWhenTheUserLeaves) {
    launch();
    const nlohmann::json payload = {{"packageId", "123"}};
    delegate->setStoredUserInfo(payload);
    application().resignActive();
    EXPECT_TRUE(delegate->storedUserInfo().is_null());

    application().becomeActive();
    // Stored again because resigning has just cleared it; otherwise the background check would
    // pass without testing anything.
    delegate->setStoredUserInfo(payload);
    application().enterBackground();
    EXPECT_TRUE(delegate->storedUserInfo().is_null());
}

TEST_F(KDVAppDelegateLifecycle, sisterBrandTellsTheRatingPromptOfEveryReturnAndReportsItsOutcomes) {
    useBrand(true);
    launch();
    auto* prompt = outside().headlessRatingPrompt();
    application().enterBackground();
    application().enterForeground();
    EXPECT_EQ(outside().callLog().calls().back(), "ratingPrompt.appEnteredForeground true");
    // The launch counts as the first use and the return as the second.
    EXPECT_EQ(prompt->uses(), 2);

    prompt->showPrompt();
    prompt->chooseDecline();
    prompt->chooseRate();
    prompt->chooseRemindLater();
    // Showing the prompt is reported as an event of its own, before the three choices. Their order
    // follows the calls above.
    EXPECT_EQ(events(), (std::vector<std::string>{"Vurdering/Vurdering/", "Vurdering/Vil ikke vurdere/",
                                                  "Vurdering/Vurderer appen/", "Vurdering/Påminn senere/"}));
    EXPECT_EQ(outside().headlessSocialNetworkSDK()->activations(), 0);
}

TEST_F(KDVAppDelegateLifecycle, openedAddressesGoToTheSocialSdkForTheMainBrandOnly) {
    struct Case {
        bool veskoApp;
        const char* url;
        bool expected;
        std::size_t forwarded;
    };
    // For the main brand the SDK's own answer is returned, so an address it does not claim gives
    // false although it was still forwarded. The sister brand answers true for both addresses and
    // forwards neither.
    const Case cases[] = {
        {false, "fb123://authorize", true, 1},
        {false, "https://example.invalid/other", false, 1},
        {true, "fb123://authorize", true, 0},
        {true, "https://example.invalid/other", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        testing_support::TestEnvironment fresh;
        useBrand(c.veskoApp);
        launch();
        // Set after the launch and before the address is opened, since the SDK uses the prefix to
        // decide what it claims.
        outside().headlessSocialNetworkSDK()->setClaimedSchemePrefix("fb123:");
        EXPECT_EQ(application().openURLFromApplication(c.url, "com.example.browser"), c.expected);
        EXPECT_EQ(outside().headlessSocialNetworkSDK()->openedURLs().size(), c.forwarded);
        // This older entry point answers true for every row, even where the other one answers
        // false.
        EXPECT_TRUE(delegate->applicationHandleOpenURL(application(), c.url));
        delegate.reset();
    }
}

// The style is set in two places, the application and the window, and both must agree after each
// change.
TEST_F(KDVAppDelegateLifecycle, statusBarStyleFollowsTheLoginAnimatedOnTheKeyWindowToo) {
    launch();
    delegate->changeStatusBarStyleAppIsLoggedIn(true);
    EXPECT_EQ(application().statusBarStyle(), platform::Application::StatusBarStyle::lightContent);
    EXPECT_TRUE(application().statusBarStyleChangeAnimated());
    EXPECT_EQ(delegate->window()->statusBarStyle(), platform::Window::StatusBarStyle::lightContent);
    delegate->changeStatusBarStyleAppIsLoggedIn(false);
    EXPECT_EQ(application().statusBarStyle(), platform::Application::StatusBarStyle::defaultStyle);
    EXPECT_EQ(delegate->window()->statusBarStyle(), platform::Window::StatusBarStyle::defaultStyle);
}

TEST_F(KDVAppDelegateLifecycle, analyticsHitsAlsoGoToTheDebugLog) {
    std::vector<std::string> lines;
    // The observer writes into a local vector while the logger is shared and outlives the test, so
    // it has to be taken off again before the vector goes away.
    DebugLog::shared().setObserver([&](const std::string& text) { lines.push_back(text); });
    launch();
    // Title and subtitle are empty, so the "Logg inn" in the logged line comes from the type.
    delegate->handledShortCutItem(platform::ShortcutItem::withType("shortcut.signin", "", ""));
    DebugLog::shared().setObserver({});
    bool logged = false;
    for (const auto& line : lines) {
        if (line.find("analytics UA-48210913-1 event Hurtighandling/Logg inn/") != std::string::npos) logged = true;
    }
    EXPECT_TRUE(logged);
}

TEST_F(KDVAppDelegateLifecycle, mainNavControllerIsTheOneTheRouteHandlerSees) {
    launch();
    // Uses a stack that already sits in the tab bar. The cast gives null if the third tab holds
    // another kind of controller, and the assertion stops the test there.
    auto stack = std::dynamic_pointer_cast<platform::NavigationController>(tabs()->viewControllers()[2]);
    ASSERT_NE(stack, nullptr);
    delegate->setMainNavController(stack);
    EXPECT_EQ(delegate->mainNavController(), stack);
    EXPECT_EQ(KDVAppDelegate::sharedDelegate(), delegate.get());
}

}  // namespace
