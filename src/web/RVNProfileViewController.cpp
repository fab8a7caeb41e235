/*
 * Shows the profile page in a web view once there is a session for it. Loading the root screen
 * creates the web view, registers the bridge events on it and then asks for the page. That first
 * load, the refresh button and the reload notification share one path, which loads directly when
 * the session cookie exists and authenticates first when it does not. Screens pushed above the
 * root use the same web view, so a screen claims the navigation delegate each time it appears, and
 * a popped child leaves the bridge alone.
 */
#include "web/RVNProfileViewController.h"

#include "app/AnalyticsEvents.h"
#include "app/AnalyticsKeys.h"
#include "app/AppEvents.h"
#include "app/LocalizedText.h"
#include "auth/AuthenticateIfNoSession.h"
#include "auth/NoConnectionAlert.h"
#include "auth/SessionCookie.h"
#include "platform/screen/AlertView.h"
#include "platform/screen/NavigationController.h"
#include "services/DebugLog.h"
#include "services/RVNSharedErrorLogger.h"
#include "ui/RVNGlobalActivityIndicator.h"
#include "web/JockeyWK.h"
#include "web/NavigationItemRefreshButton.h"
#include "web/RVNTabWebView.h"
#include "web/RVNWebTab.h"
#include "web/WebViewCommonRequests.h"

namespace {

constexpr const char* reloadName = "RVNProfileViewController reloadProfilePageNotification";
constexpr platform::EdgeInsets refreshButtonInsets{5, -5, 0, 6};

}  // namespace

// A shared_ptr must already own this object, so neither this nor weakSelf() can be used in the
// constructor: shared_from_this() would throw std::bad_weak_ptr.
std::shared_ptr<RVNProfileViewController> RVNProfileViewController::self() {
    return std::static_pointer_cast<RVNProfileViewController>(shared_from_this());
}

std::weak_ptr<RVNProfileViewController> RVNProfileViewController::weakSelf() { return self(); }

// A child screen gets its web view and route handler from the segue that pushed it.
void RVNProfileViewController::viewDidLoad() {
    RVNSharedWebViewController::viewDidLoad();
    navigationPolicy_ = makeNavigationPolicy();
    setEdgesForExtendedLayout(rectEdgeNone);
    // Everything below is for the root. A child that went on would put a new web view in place of
    // the borrowed one and subscribe to the reload notification a second time, so
    // isChildViewController_ has to be set before the view loads.
    if (isChildViewController_) return;
    layoutLogoutButton();
    rvn_trackScreenWithKey(AnalyticsKeys::profileScreen);
    RVN_DLOG("RVNProfileViewController viewDidLoad");
    createWebView();
    startLoader();
    setInterceptURLs({});
    currentTappedInterceptPushURL_.reset();
    makeBridgeEvents().registerFor(*webView());
    reloadProfilePageNotification();
    subscribeToApplicationEvents();
}

// The profile has a web view of its own, with its own route handler; not the received tab's.
void RVNProfileViewController::createWebView() {
    RVNTabWebView::composeUserAgent();
    setWebTab(RVNWebTab::create(RVNTabWebView::create()));
    webView()->setNavigationDelegate(weakSelf());
    view()->addSubview(webView());
}

void RVNProfileViewController::startLoader() {
    auto navigation = navigationController();
    RVNGlobalActivityIndicator::sharedLoader().startLoadingInView(navigation ? navigation->view() : view(), 0, false);
}

void RVNProfileViewController::subscribeToApplicationEvents() {
    auto weak = weakSelf();
    // The screen is held weakly because subscriptions_ is its own member; a strong pointer here
    // could keep the screen alive through its own subscription.
    subscriptions_.add(AppEvents::subscribe(AppEvents::reloadProfileNotification, [weak](const platform::Notification&) {
        if (auto screen = weak.lock()) screen->reloadProfilePageNotification();
    }));
}

// ---- Loading the page.

void RVNProfileViewController::reloadProfilePageNotification() {
    if (rvn_hasSessionCookie()) {
        RVNSharedErrorLogger::sharedLogger().logString(
            {reloadName, std::string(" Having session cookie and loading the profile URL")});
        loadProfilePage();
        return;
    }
    RVNSharedErrorLogger::sharedLogger().logString(
        {reloadName, std::string(" Don't have session cookie and getting session cookie from the server")});
    startSessionThenLoad();
}

void RVNProfileViewController::loadProfilePage() {
    if (webView()) rvn_loadProfileURLRequest(*webView());
}

// Success goes straight to loadProfilePage() and not through the cookie check again, so a session
// that leaves no cookie cannot start an endless round of authentication.
void RVNProfileViewController::startSessionThenLoad() {
    auto weak = weakSelf();
    // A callback may run before authenticateIfNoSession() returns, when there is no stored
    // controller to drop yet. The shared flag records that: after an immediate failure it is true,
    // the returned controller is not stored, and isStartingSession() answers false.
    auto finished = std::make_shared<bool>(false);
    auto controller = authenticateIfNoSession(
        [weak, finished] {
            *finished = true;
            if (auto screen = weak.lock()) screen->loadProfilePage();
        },
        [weak, finished](const platform::Error&) {
            *finished = true;
            auto screen = weak.lock();
            if (!screen) return;
            screen->authenticateCookieTokensController_.reset();
            screen->presentViewController(noConnectionAlertController(), true);
        });
    // A bootstrapper that failed at once has dropped itself already.
    if (!*finished) authenticateCookieTokensController_ = std::move(controller);
}

// ---- Appearing.

void RVNProfileViewController::viewWillAppear(bool animated) {
    layoutRefreshProfileButton(isChildViewController_);
    RVNSharedWebViewController::viewWillAppear(animated);
    RVN_DLOG("viewWillAppear navigationItemTitle: %@ ", navigationItem().title());
}

void RVNProfileViewController::viewDidAppear(bool animated) {
    RVNSharedWebViewController::viewDidAppear(animated);
    RVN_DLOG("viewDidAppear navigationItemTitle: %@ ", navigationItem().title());
    // A child sharing this web view made itself the delegate when it appeared. Without taking the
    // role back here, policy decisions and load results would not reach this screen after the
    // child is popped.
    if (webView()) webView()->setNavigationDelegate(weakSelf());
}

void RVNProfileViewController::viewDidLayoutSubviews() {
    RVNSharedWebViewController::viewDidLayoutSubviews();
    layoutWebViewBelowTopBars();
}

void RVNProfileViewController::viewDidDisappear(bool animated) {
    RVN_DLOG("RVNProfileViewController viewDidDisappear");
    RVNSharedWebViewController::viewDidDisappear(animated);
}

void RVNProfileViewController::swipeBackFinished() {
    // The native gesture does not move the page's history, so it is taken back one step here,
    // provided there is a step to take.
    if (webView() && webView()->canGoBack()) webView()->goBack();
}

void RVNProfileViewController::rvn_viewPopped() {
    // A child borrowed the route handler from the root, which still needs route events after the
    // child is gone, so it must not stop them. A root without a tab has nothing to unregister.
    if (isChildViewController_ || !webTab()) return;
    webTab()->routeHandler()->stopListeningForRoute();
    if (webView()) JockeyWK::off(loggedOutEvent, *webView());
}

// ---- Bar buttons.

void RVNProfileViewController::layoutLogoutButton() {
    auto weak = weakSelf();
    auto button = platform::BarButtonItem::withTitle(localizedString(logoutButtonKey),
                                                     platform::BarButtonItem::Style::plain,
                                                     [weak](platform::BarButtonItem&) {
                                                         if (auto screen = weak.lock()) screen->logoutButtonTapped();
                                                     });
    navigationItem().setRightBarButtonItem(std::move(button));
}

void RVNProfileViewController::layoutRefreshProfileButton(bool hide) {
    if (hide) {
        navigationItem().setLeftBarButtonItem(nullptr);
        return;
    }
    auto weak = weakSelf();
    auto button = platform::BarButtonItem::withImage(platform::Image::named(refreshImageName),
                                                     platform::BarButtonItem::Style::plain,
                                                     [weak](platform::BarButtonItem&) {
                                                         if (auto screen = weak.lock()) screen->reloadProfilePageNotification();
                                                     });
    button->setImageInsets(refreshButtonInsets);
    navigationItem().setLeftBarButtonItem(std::move(button));
}

void RVNProfileViewController::logoutButtonTapped() {
    auto alert = std::make_shared<platform::AlertView>(localizedString(logoutConfirmKey),
                                                       localizedString(logoutMessageKey), weakSelf(),
                                                       localizedString(logoutOkKey),
                                                       std::vector<std::string>{localizedString(logoutAbortKey)});
    // Nothing is logged out yet: the answer comes to alertViewClickedButtonAtIndex() on this
    // screen, and the tag, 101 against 100 for opening a page externally, marks which question was
    // asked.
    alert->setTag(logoutAlertTag);
    alert->show();
}
