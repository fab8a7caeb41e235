// The profile screen in the whole application against the sandbox: the session before the
// first load, the load failures, the navigation policy, the log-out button and the child
// screens of deeper pages.
#include <gtest/gtest.h>

#include "app/AppEvents.h"
#include "app/RVNMyProfileTableViewController.h"
#include "app/SettingsStore.h"
#include "app/Storyboards.h"
#include "platform/Application.h"
#include "platform/net/Error.h"
#include "platform/outside/HeadlessExternalOpener.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/ScreenEnvironment.h"
#include "platform/screen/Storyboard.h"
#include "platform/screen/TabBarController.h"
#include "platform/web/HeadlessPage.h"
#include "support/AppTestHarness.h"
#include "web/RVNConsignmentViewController+SegueDestinations.h"
#include "web/RVNConsignmentViewController+Storyboard.h"
#include "web/RVNProfileViewController.h"

namespace {

constexpr const char* profilePath = "/id/profile";
constexpr const char* cookieTokensPath = "/id/api/cookie_tokens";

// Stands in for the scene that shows an intercepted address. It keeps the address it is handed in
// a public field, so a test can compare it without loading a page.
class TestInterceptScreen : public platform::ViewController, public RVNInterceptURLDestination {
public:
    std::string className() const override { return "TestInterceptScreen"; }
    void setInterceptURL(const std::string& interceptURL) override { url = interceptURL; }
    std::string url;
};

// Each test begins with the profile screen on top of the stack of the tab at index 3 and the menu
// screen below it. A test that counts requests has to clear the log first, because the launch and
// the first opening have already made some.
class RVNProfileViewControllerTest : public ::testing::Test {
protected:
    testing_support::AppTestHarness app;
    std::shared_ptr<platform::NavigationController> stack;

    // A fatal assertion that fails here makes GoogleTest skip the test body, so the tests can use
    // the stack and the profile screen without checking them again.
    void SetUp() override {
        ASSERT_TRUE(app.storeLoggedInUser());
        ASSERT_TRUE(app.launch());
        app.tabs()->setSelectedIndex(3);
        stack = std::dynamic_pointer_cast<platform::NavigationController>(app.tabs()->viewControllers()[3]);
        ASSERT_NE(stack, nullptr);
        openProfile();
        ASSERT_NE(profile(), nullptr);
    }

    // The row is selected in the screen at the bottom of the stack, so to open the profile again a
    // test first has to pop back to the menu. A failed assertion in here returns from this helper
    // and not from the test that called it.
    void openProfile() {
        auto menu = std::dynamic_pointer_cast<RVNMyProfileTableViewController>(stack->viewControllers().front());
        menu->tableView().selectRow({0, 0});
        ASSERT_TRUE(app.settle());
        app.advance(1);
    }
    // This looks at the top of the stack: after a child has been pushed it returns the child, and
    // when another kind of screen is on top it returns null. Keep the pointer from before a push
    // when the root screen is needed later.
    std::shared_ptr<RVNProfileViewController> profile() const {
        return std::dynamic_pointer_cast<RVNProfileViewController>(stack->viewControllers().back());
    }
    // Both pointers are dereferenced unchecked, so a profile screen that has its web view must be
    // on top.
    platform::WebView& webView() const { return *profile()->webView(); }
    std::string address(const std::string& path) const { return app.carrier().baseURL() + path; }
    void pageNavigates(const std::string& url, platform::NavigationType type) {
        platform::HeadlessPage(webView()).pageNavigates(url, type);
        ASSERT_TRUE(app.settle());
    }
    // The cast to a reference throws std::bad_cast when the application runs with another kind of
    // opener. The list is cumulative within a test, so its size counts the openings so far.
    const std::vector<std::string>& openedExternally() const {
        return dynamic_cast<platform::HeadlessExternalOpener&>(platform::Application::sharedApplication().externalOpener())
            .openedURLs();
    }
    std::shared_ptr<platform::AlertView> frontAlert() const {
        const auto& alerts = app.alertViews();
        return alerts.empty() ? nullptr : alerts.back();
    }
};

TEST_F(RVNProfileViewControllerTest, theFirstOpeningStartsTheMissingSessionBeforeThePageLoads) {
    // The log is reduced to the two paths in the order they were requested. Comparing the whole
    // list also catches a second request for either path, which a check of the order alone would
    // miss.
    std::vector<std::string> order;
    for (const auto& request : app.carrier().requests()) {
        if (request.path == cookieTokensPath || request.path == profilePath) order.push_back(request.path);
    }
    EXPECT_EQ(order, (std::vector<std::string>{cookieTokensPath, profilePath}));
    EXPECT_EQ(webView().url(), address(profilePath));
    EXPECT_EQ(profile()->navigationItem().rightBarButtonItem()->title(), "Logg ut");
}

TEST_F(RVNProfileViewControllerTest, withTheSessionCookieTheProfileLoadsWithoutTheIdentityService) {
    // The opening in SetUp has already started the session. The screen is popped and the log
    // cleared, so the requests counted below belong to the second opening alone.
    stack->popViewControllerAnimated(false);
    ASSERT_TRUE(app.settle());
    app.carrier().resetRequests();
    openProfile();

    EXPECT_TRUE(app.requests(cookieTokensPath).empty());
    EXPECT_EQ(app.requests(profilePath).size(), 1u);
}

// One error code and whether it counts as offline. That one flag decides the expected alert,
// button and title together.
struct LoadFailure {
    long code;
    bool offline;
};

class ProfileLoadFailureTest : public RVNProfileViewControllerTest,
                               public ::testing::WithParamInterface<LoadFailure> {};

// Offline failures tell the user and offer the refresh; a cancelled load or another error is silent.
TEST_P(ProfileLoadFailureTest, onlyOfflineFailuresShowTheAlertAndTheRefreshButton) {
    // After SetUp the screen already has a refresh button, as the test that taps it relies on.
    // Removing it, and setting a title other than "Min profil", means that what is found below can
    // come only from the failure handling.
    profile()->navigationItem().setLeftBarButtonItem(nullptr);
    profile()->navigationItem().setTitle("Profil");
    const std::size_t alertsBefore = app.alertViews().size();
    platform::Error error;
    error.code = GetParam().code;
    // The failure is handed straight to the screen's navigation callback, so no load has to fail.
    // Just the code is filled in; the other fields of the error keep their defaults.
    profile()->didFailProvisionalNavigation(webView(), error);

    const bool offline = GetParam().offline;
    // With timedOut the alert count grows by one, the left button returns and the title becomes
    // "Min profil". With cancelled the count stays, the button stays null and the title stays
    // "Profil".
    EXPECT_EQ(app.alertViews().size(), alertsBefore + (offline ? 1 : 0));
    EXPECT_EQ(profile()->navigationItem().leftBarButtonItem() != nullptr, offline);
    EXPECT_EQ(profile()->navigationItem().title(), offline ? "Min profil" : "Profil");
}

INSTANTIATE_TEST_SUITE_P(Codes, ProfileLoadFailureTest,
                         ::testing::Values(LoadFailure{platform::URLErrorCode::timedOut, true},
                                           LoadFailure{platform::URLErrorCode::notConnectedToInternet, true},
                                           LoadFailure{platform::URLErrorCode::networkConnectionLost, true},
                                           LoadFailure{platform::URLErrorCode::cancelled, false},
                                           LoadFailure{platform::URLErrorCode::badServerResponse, false}));

TEST_F(RVNProfileViewControllerTest, theRefreshButtonLoadsThePageAgain) {
    app.carrier().resetRequests();
    // The button is the one left by the successful first load, so the refresh is available without
    // a failure before it.
    ASSERT_TRUE(profile()->navigationItem().leftBarButtonItem()->tap());
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(app.requests(profilePath).size(), 1u);
}

TEST_F(RVNProfileViewControllerTest, reloadProfileNotificationLoadsThePageAgain) {
    app.carrier().resetRequests();
    AppEvents::post(AppEvents::reloadProfileNotification, this);
    ASSERT_TRUE(app.settle());
    EXPECT_EQ(app.requests(profilePath).size(), 1u);
}

TEST_F(RVNProfileViewControllerTest, anExternalLinkOpensOutsideOnlyOnTheAlertsSecondButton) {
    const std::string link = address("/sporing/customer-service.html?target=external");
    // The button index doubles as the expected number of openings so far: after button 0 nothing
    // has been opened, after button 1 one address has. The order 0, 1 matters, because the
    // opener's list is not cleared between the rounds.
    for (int button : {0, 1}) {
        pageNavigates(link, platform::NavigationType::linkActivated);
        auto alert = frontAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->tag(), RVNProfileViewController::openExternallyAlertTag);
        EXPECT_EQ(alert->title(), "Vil du åpne siden i nettleseren?");
        alert->tapButtonAtIndex(button);
        ASSERT_TRUE(app.settle());
        EXPECT_EQ(openedExternally().size(), static_cast<std::size_t>(button));
    }
    EXPECT_EQ(openedExternally().back(), link);
    // Neither answer moves the page itself; the web view still shows the profile.
    EXPECT_EQ(webView().url(), address(profilePath));
}

TEST_F(RVNProfileViewControllerTest, anInterceptedAddressOpensTheInterceptedPageAndNeverLoads) {
    auto storyboard = platform::ScreenEnvironment::current().storyboard(std::string(Storyboards::profile) + "_iphone");
    // The scene has to be registered before the page navigates, since the screen is created from
    // the storyboard while the navigation is being decided.
    storyboard->addScene(ConsignmentScenes::interceptURLScene, [] { return std::make_shared<TestInterceptScreen>(); });
    const std::string terms = address("/sporing/sende/vilkar.html");
    profile()->setInterceptURLs({terms});
    app.carrier().resetRequests();
    pageNavigates(terms, platform::NavigationType::linkActivated);

    // No request for the path shows that the navigation was stopped before it reached the network,
    // not merely covered by the presented screen.
    EXPECT_TRUE(app.requests("/sporing/sende/vilkar.html").empty());
    const auto presented = app.presented();
    ASSERT_FALSE(presented.empty());
    auto intercepted = std::dynamic_pointer_cast<TestInterceptScreen>(presented.back());
    ASSERT_NE(intercepted, nullptr);
    EXPECT_EQ(intercepted->url, terms);
    EXPECT_FALSE(profile()->currentTappedInterceptPushURL());
}

TEST_F(RVNProfileViewControllerTest, theLogOutAlertLogsOutOnlyWithItsLogOutButton) {
    int logouts = 0;
    // The lambda refers to the local counter. The counter is declared first and so is destroyed
    // after the subscription object.
    auto subscription = AppEvents::subscribe(AppEvents::logoutNotification, [&logouts](const platform::Notification&) {
        ++logouts;
    });
    profile()->logoutButtonTapped();
    auto alert = frontAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "Avbryt");
    alert->tapButtonAtIndex(1);
    EXPECT_EQ(logouts, 0);

    profile()->logoutButtonTapped();
    // In this alert the cancel index belongs to the button that logs out, while "Avbryt" is the
    // ordinary button at index 1. Code that treats the cancel index as "do nothing" would log the
    // user out.
    frontAlert()->tapButtonAtIndex(frontAlert()->cancelButtonIndex());
    EXPECT_EQ(logouts, 1);
}

TEST_F(RVNProfileViewControllerTest, aDeeperPagePushesAChildThatBorrowsTheWebViewAndTheFirstLevelPopsIt) {
    // The root is kept here because profile() returns the child once it has been pushed, and both
    // routes below go through the root's tab.
    auto root = profile();
    root->webTab()->routeHandler()->handleRoute({{"back", {"Profil"}}, {"title", "Rediger profil"}});
    ASSERT_TRUE(app.settle());
    app.advance(1);

    ASSERT_EQ(stack->viewControllers().size(), 3u);
    auto child = profile();
    EXPECT_TRUE(child->isChildViewController());
    // Parent and child hold the same web view object, so the page is not loaded a second time for
    // the child. The route handler pushed the child because one back title means one level below
    // the root: menu, root and child make three screens.
    EXPECT_EQ(child->webView(), root->webView());
    EXPECT_EQ(child->navigationItem().leftBarButtonItem(), nullptr);
    EXPECT_EQ(child->navigationItem().rightBarButtonItem(), nullptr);
    EXPECT_EQ(child->navigationItem().title(), "Rediger profil");

    app.carrier().resetRequests();
    // The empty history is written as json::array() because empty braces do not make an empty
    // array in this library. No back titles means the first level, so the child is popped and two
    // screens remain.
    root->webTab()->routeHandler()->handleRoute({{"back", nlohmann::json::array()}, {"title", "Profil"}});
    ASSERT_TRUE(app.settle());
    app.advance(1);
    EXPECT_EQ(stack->viewControllers().size(), 2u) << "the page's first level is the root profile screen";
}

}  // namespace
