// The whole application in a real window on the sandbox's real pages in WebKitGTK.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NamedButtons.h"
#include "ScreenLocator.h"
#include "ScreenshotCheck.h"
#include "app/AppEvents.h"
#include "app/LocalizedText.h"
#include "auth/RVNOAuthTokenStore.h"
#include "gtk/app/PageDriver.h"
#include "gtk/app/TrakkoRun.h"
#include "platform/Environment.h"
#include "platform/UserDefaults.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/Button.h"
#include "platform/screen/NavigationController.h"
#include "platform/permission/PermissionCenter.h"
#include "platform/screen/TabBarController.h"
#include "platform/screen/TableView.h"
#include "platform/web/WebView.h"
#include "sandbox/CarrierSandbox.h"
#include "web/JockeyWK.h"
#include "sharing/RVNAddressBookViewController.h"
#include "sharing/RVNAddressDetailTableViewController.h"
#include "web/RVNConsignmentViewController.h"
#include "BuildPaths.h"

namespace {

using trakko::PageDriver;

// Seconds a single wait may take, not the whole test.
constexpr double pageLimit = 30;

// Runs the application against its own sandbox and offers the steps the tests share. Call
// showLoginPage before logIn: the first launches the application and ends on the login page, the
// second submits the form found there.
class GtkEndToEnd : public testing::Test {
protected:
    GtkEndToEnd() {
        sim::SimOptions options;
        options.sandbox = true;
        options.resourcesDir = TRAKKO_RESOURCES_DIR;
        options.contacts = std::filesystem::path(TRAKKO_RESOURCES_DIR) / ".." / "tests" / "e2e" / "data" / "share-contacts.vcf";
        run = std::make_unique<trakko::TrakkoRun>(options);
        // The driver works on the front end that belongs to the run, so the run is made first;
        // being declared first, it is also destroyed last.
        pages = std::make_unique<PageDriver>(run->frontEnd());
    }

    bool waitFor(const std::function<bool()>& condition, double seconds = pageLimit) {
        // The front end's loop runs during the wait, so pages load and screens change while the
        // condition is polled.
        return run->frontEnd().runUntil(condition, seconds);
    }

    // The page shown, loaded, at an address that contains the text.
    bool pageShows(const std::string& fragment) {
        // A page still loading does not count, even if its address already fits. The text may
        // stand anywhere in the address, so "/sporing/receive" also matches a parcel's page; a
        // caller that must tell them apart needs a second condition.
        auto webView = PageDriver::shownWebView();
        return webView && !webView->isLoading() && webView->url().find(fragment) != std::string::npos;
    }

    std::shared_ptr<platform::NavigationController> firstTabStack() {
        auto tabs = sim::ScreenLocator::tabScreen();
        // Null while there is no tab screen or it has no tabs yet, which lets a waiting caller
        // simply try again.
        if (!tabs || tabs->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<platform::NavigationController>(tabs->viewControllers()[0]);
    }

    // A failed ASSERT in a helper leaves only the helper; the test goes on and is still marked as
    // failed.
    void screenshot(const std::string& name) {
        const auto file = gtk_testing::screenshotDirectory() / name;
        ASSERT_TRUE(run->frontEnd().screenshot(file)) << file;
        // A window that was never painted has just a few colours, while a page with text and its
        // smoothed edges has well over 20.
        EXPECT_GT(gtk_testing::distinctColours(file), 20u) << file << " looks blank";
    }

    void showLoginPage() {
        // The reminder question was shown on this device before, and notices are allowed.
        platform::Environment::current().userDefaults().setBool("hasShownGeofencingAskForPermissionScreen", true);
        // Both answers are given before the launch, so neither the reminder screen nor a
        // permission question can cover the login page.
        platform::PermissionCenter::current().answer("notifications", "granted");
        ASSERT_TRUE(run->launch());
        ASSERT_TRUE(waitFor([] { return sim::ScreenLocator::frontScreen() != nullptr; }));
        pages->settle();
        // The welcome screens cover the login page on a first start; their login button leaves them.
        if (auto front = sim::ScreenLocator::frontScreen()) {
            // The button is looked up by name and may be absent, in which case the login page is
            // expected to be showing already.
            if (auto login = sim::NamedButtons::find(*front, "loginButton")) login->tap();
        }
        ASSERT_TRUE(waitFor([&] { return pageShows("/id/api/oauth/authorizations/new"); })) << "no login page";
        pages->settle();
    }

    void logIn() {
        auto webView = PageDriver::shownWebView();
        ASSERT_TRUE(webView);
        ASSERT_TRUE(pages->submitLogin(*webView, "demo", "demo"));
        // The token and the page are waited for together, as one can be there before the other.
        ASSERT_TRUE(waitFor([&] { return RVNOAuthTokenStore::oAuthToken().has_value() && pageShows("/sporing/receive"); }))
            << "the received-parcels page did not load after the login";
        // The native title and bar button are waited for separately: the page being loaded does
        // not mean that the bar has been filled in.
        ASSERT_TRUE(waitFor([&] {
            auto stack = firstTabStack();
            return stack && stack->topViewController()->navigationItem().rightBarButtonItem() != nullptr &&
                   !stack->topViewController()->navigationItem().title().empty();
        }));
        pages->settle();
    }

    std::unique_ptr<trakko::TrakkoRun> run;
    std::unique_ptr<PageDriver> pages;
};

// One session from login to log-out. The steps build on each other, each starting from the screen
// the one before left, so their order cannot be changed freely.
TEST_F(GtkEndToEnd, loginRouteRefreshExternalLinkAndLogOutOnTheRealPages) {
    showLoginPage();
    screenshot("01-login.png");

    logIn();
    auto stack = firstTabStack();
    ASSERT_TRUE(stack);
    auto list = std::dynamic_pointer_cast<RVNConsignmentViewController>(stack->topViewController());
    ASSERT_TRUE(list);
    auto webView = PageDriver::shownWebView();
    // The expected title is asked of the page's own script, so the check follows the sandbox's
    // texts and fails only if the native bar disagrees with the page.
    const auto listTitle = pages->evaluate(*webView, "ParcelList.routePayload('receive').title");
    ASSERT_TRUE(listTitle && listTitle->is_string());
    EXPECT_EQ(list->navigationItem().title(), listTitle->get<std::string>());
    EXPECT_FALSE(sim::ScreenLocator::tabScreen()->tabBar().isHidden());
    screenshot("02-received-parcels.png");

    // A parcel's page sends "route": the route handler pushes a native screen for it.
    ASSERT_TRUE(pages->clickLinkContaining(*webView, "/sporing/receive/packages/"));
    // Two conditions, since the native screen and the page's load finish independently of each
    // other.
    ASSERT_TRUE(waitFor([&] { return stack->viewControllers().size() == 2 && pageShows("/receive/packages/"); }))
        << "no native screen was pushed for the parcel page";
    pages->settle();
    auto parcel = stack->topViewController();
    const auto parcelTitle = pages->evaluate(*webView, "Parcels.title(Pages.state().parcel)");
    ASSERT_TRUE(parcelTitle && parcelTitle->is_string());
    EXPECT_EQ(parcel->navigationItem().title(), parcelTitle->get<std::string>());
    EXPECT_NE(parcel->navigationItem().rightBarButtonItem(), nullptr);
    EXPECT_EQ(sim::ScreenLocator::webViewIn(*parcel), webView) << "the one web view moves to the pushed screen";
    screenshot("03-parcel-page.png");

    // Back to the list: the pushed screen goes and the web view returns.
    stack->popViewControllerAnimated(true);
    // The stack size is the deciding part, because the parcel's address contains
    // "/sporing/receive" as well.
    ASSERT_TRUE(waitFor([&] { return stack->viewControllers().size() == 1 && pageShows("/sporing/receive"); }));
    pages->settle();

    // The refresh sends "refreshPackages"; the real page confirms it.
    JockeyWK& bridge = JockeyWK::shared();
    // The count before the call serves as the number of the next message. Read after the refresh,
    // it would no longer name the message whose callback is checked.
    const long message = bridge.messageCount();
    list->refreshContentInWebView();
    // Checked before the loop runs again, so the page has had no chance to answer; the callback
    // going away later is the confirmation.
    EXPECT_TRUE(bridge.hasCallback(message));
    ASSERT_TRUE(waitFor([&] { return !bridge.hasCallback(message); })) << "the page did not confirm refreshPackages";
    EXPECT_EQ(list->webViewReloadErrors(), 0);

    // A link marked external asks before leaving the application.
    const std::string before = webView->url();
    ASSERT_TRUE(pages->clickLinkContaining(*webView, "target=external"));
    // The question may appear as either kind of alert, and the steps below handle both.
    ASSERT_TRUE(waitFor([] {
        return sim::ScreenLocator::frontAlertView() != nullptr || sim::ScreenLocator::frontAlertController() != nullptr;
    })) << "no open-in-browser alert";
    run->frontEnd().renderer().sync();
    // The wait above looked at the application's screens; here the renderer must show the alert
    // too, after a sync.
    EXPECT_NE(run->frontEnd().renderer().alertLayer().shownIdentity(), nullptr);
    if (auto alert = sim::ScreenLocator::frontAlertView()) {
        EXPECT_EQ(alert->title(), localizedString("ALERT_OPEN_URL_IN_SAFARI"));
    }
    screenshot("04-open-in-browser-alert.png");
    EXPECT_EQ(webView->url(), before) << "the external link must not load in the web view";
    // The alert must be closed and seen to be gone before the log-out, or it would still be in
    // front of the login page.
    if (auto alert = sim::ScreenLocator::frontAlertView()) alert->tapButtonAtIndex(alert->cancelButtonIndex());
    if (auto alert = sim::ScreenLocator::frontAlertController()) alert->tapAction(0);
    ASSERT_TRUE(waitFor([] {
        return sim::ScreenLocator::frontAlertView() == nullptr && sim::ScreenLocator::frontAlertController() == nullptr;
    }));

    // Log-out: the identity service's log-out page leads back to the login page.
    AppEvents::post(AppEvents::logoutNotification);
    // Asks the list screen for its web view, so the check does not depend on which screen the
    // driver takes to be shown.
    ASSERT_TRUE(waitFor([&] {
        auto shown = list->webView();
        return shown && !shown->isLoading() && shown->url().find("/id/api/oauth/authorizations/new") != std::string::npos;
    })) << "log-out did not return to the login page";
    pages->settle();
    // Reaching the login page is not enough: the stored token must be gone too.
    EXPECT_FALSE(RVNOAuthTokenStore::oAuthToken().has_value());
    screenshot("05-after-log-out.png");
}

// The parcel page's "share" event opens the share screens over the real page: the address
// book from the vCard file in lettered sections, the search, the detail screen, the send.
TEST_F(GtkEndToEnd, shareScreensOverTheRealParcelPage) {
    // Starts from a fresh login and goes through the share screens in a user's order: choose a
    // contact, add a text, send, and return to the parcel.
    showLoginPage();
    logIn();
    // Answered before the event is sent, so the address book can read the contacts without a
    // question in between.
    platform::PermissionCenter::current().answer("contacts", "authorized");
    auto webView = PageDriver::shownWebView();
    ASSERT_TRUE(webView);
    ASSERT_TRUE(pages->clickLinkContaining(*webView, "/sporing/receive/packages/"));
    ASSERT_TRUE(waitFor([&] { return pageShows("/receive/packages/"); }));
    pages->settle();
    // Sends the event from the page directly, without depending on a share button in its layout.
    ASSERT_TRUE(pages->sendEvent(*webView, "share", {{"packageId", "70702005551234567"}}));
    std::shared_ptr<RVNAddressBookViewController> book;
    ASSERT_TRUE(waitFor([&] {
        book = std::dynamic_pointer_cast<RVNAddressBookViewController>(sim::ScreenLocator::frontScreen());
        // The screen can be in front before its contacts are there, so the wait also asks for a
        // section.
        return book && book->tableView()->numberOfSections() > 0;
    })) << "the share event did not present the address book";
    pages->settle();
    // The order is that of the Norwegian alphabet, where Ø comes before Å and both follow the
    // plain letters.
    EXPECT_EQ(book->tableView()->sectionIndexTitles(), (std::vector<std::string>{"A", "O", "Ø", "Å"}));
    screenshot("06-share-contacts.png");

    book->searchBar()->userType("ø");
    pages->settle();
    // The lower-case letter finds the upper-case section, and O is not taken for Ø.
    EXPECT_EQ(book->tableView()->sectionIndexTitles(), (std::vector<std::string>{"Ø"}));
    screenshot("07-share-search.png");
    // The search is emptied before a row is chosen: row {1, 0} is the first one under "O" in the
    // full list, whereas the filtered list has only one section.
    book->searchBar()->userType("");

    ASSERT_TRUE(book->tableView()->selectRow({1, 0}));  // Ola uses the app
    std::shared_ptr<RVNAddressDetailTableViewController> detail;
    ASSERT_TRUE(waitFor([&] {
        detail = std::dynamic_pointer_cast<RVNAddressDetailTableViewController>(sim::ScreenLocator::frontScreen());
        return detail != nullptr;
    })) << "no detail screen";
    pages->settle();
    EXPECT_EQ(detail->shareType(), RVNShareTypePush);
    detail->textField()->userType("Julegave");
    screenshot("08-share-detail.png");
    ASSERT_TRUE(detail->shareToButton()->tap());
    ASSERT_TRUE(waitFor([] { return sim::ScreenLocator::frontAlertView() != nullptr; })) << "no success alert";
    run->frontEnd().renderer().sync();
    screenshot("09-share-sent.png");
    sim::ScreenLocator::frontAlertView()->tapButtonAtIndex(0);
    ASSERT_TRUE(waitFor([] {
        auto front = sim::ScreenLocator::frontScreen();
        // Having some front screen is not enough, as both share screens have to be gone from the
        // front.
        return front && !dynamic_cast<RVNAddressBookViewController*>(front.get()) &&
               !dynamic_cast<RVNAddressDetailTableViewController*>(front.get());
    }))
        << "the share screens did not close";
}


// A page opened from the list just after the login loads once with its files, and the list
// is not fetched again either: the reload five seconds after a login is for the list alone.
struct PageOpenedAfterLogin {
    const char* label;
    // The part of an address by which the link to follow is found; it may carry a query.
    const char* link;
    // The path without a query, compared exactly with the sandbox's request log and also looked
    // for in the address shown.
    const char* path;
    // Must be written in sorted order, since the recorded files are sorted before the comparison.
    // A file fetched twice appears twice and fails it.
    std::vector<std::string> files;
};

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test.
class GtkPageOpenedAfterLogin : public GtkEndToEnd, public testing::WithParamInterface<PageOpenedAfterLogin> {};

TEST_P(GtkPageOpenedAfterLogin, loadsOnceWithItsFiles) {
    const auto& page = GetParam();
    showLoginPage();
    logIn();
    auto& carrier = run->sandbox()->carrier();
    // Requests up to here belong to the login and the list, and are skipped by starting the count
    // at this index.
    const std::size_t before = carrier.requests().size();
    auto webView = PageDriver::shownWebView();
    ASSERT_TRUE(webView);
    ASSERT_TRUE(pages->followLink(*webView, page.link));
    ASSERT_TRUE(waitFor([&] { return pageShows(page.path); }));
    // Past the five seconds, however quickly the login went.
    waitFor([] { return false; }, 6);
    pages->settle();

    std::vector<std::string> files;
    std::size_t pageLoads = 0;
    // The log is copied once after the wait, so the loop works on a fixed list.
    const auto requests = carrier.requests();
    for (std::size_t i = before; i < requests.size(); ++i) {
        const std::string& path = requests[i].path;
        if (path == page.path) ++pageLoads;
        if (path.starts_with("/static/")) files.push_back(path);
        // The list's own page must not turn up again, which it would if the delayed reload ran
        // while another page is open.
        EXPECT_NE(path, "/sporing/receive.html") << "the list was fetched again";
    }
    EXPECT_EQ(pageLoads, 1u);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, page.files);
}

// The two cases differ in how the page is reached: a parcel's link, and a search whose address has
// a query that the expected path leaves out.
INSTANTIATE_TEST_SUITE_P(
    Pages, GtkPageOpenedAfterLogin,
    testing::Values(
        PageOpenedAfterLogin{"parcel", "/sporing/receive/packages/", "/sporing/receive/packages/70702005551234567.html",
                             {"/static/carrier.css", "/static/jockey.js", "/static/pages.js", "/static/parcel-detail.js",
                              "/static/parcels.js"}},
        PageOpenedAfterLogin{"search", "/sporing/receive/search.html?q=70702005551234567", "/sporing/receive/search.html",
                             {"/static/carrier.css", "/static/jockey.js", "/static/pages.js", "/static/parcels.js",
                              "/static/search.js"}}),
    [](const testing::TestParamInfo<PageOpenedAfterLogin>& info) { return std::string(info.param.label); });

}  // namespace
