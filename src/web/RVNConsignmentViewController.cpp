/*
 * Runs the received-parcels screen's start, its look when logged in or out, and its place in the
 * tab. Each instance makes its navigation policy and bridge events in viewDidLoad, but the login
 * flow, web tab and event subscriptions are made only while the delegate reports a first start.
 * The web view is shared between screens, so an appearing screen registers its bridge events and
 * navigation delegate again. A start without a login loads the login page; with one it loads the
 * list page, then any parcel the app was launched for.
 */
#include "web/RVNConsignmentViewController.h"

#include <algorithm>

#include "app/AnalyticsEvents.h"
#include "app/AnalyticsKeys.h"
#include "app/AppEvents.h"
#include "app/KDVAppDelegate.h"
#include "app/RVNGeofencingHandling.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthClient.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/Application.h"
#include "platform/Environment.h"
#include "platform/screen/TabBarController.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/Window.h"
#include "services/DebugLog.h"
#include "ui/RVNGlobalActivityIndicator.h"
#include "web/DeviceFamily.h"
#include "web/NavigationItemRefreshButton.h"
#include "ui/ViewConstraintHelpers.h"
#include "web/ViewControllerWebViewNavigation.h"
#include "web/WebViewCommonRequests.h"
#include "web/WebViewFillView.h"
#include "web/RVNTabWebView.h"
#include "web/RVNWebTab.h"

using platform::Environment;

namespace {

constexpr platform::Rect tabletPortraitFrame{0, 0, 768, 960};
constexpr platform::Rect tabletLandscapeFrame{0, 0, 1024, 704};
constexpr double rotationAnimationDuration = 0.2;

KDVAppDelegate* appDelegate() { return KDVAppDelegate::sharedDelegate(); }

void setStatusBarLoggedIn(bool loggedIn) {
    if (auto* delegate = appDelegate()) delegate->changeStatusBarStyleAppIsLoggedIn(loggedIn);
}

}  // namespace

std::shared_ptr<RVNConsignmentViewController> RVNConsignmentViewController::self() {
    // Needs a shared_ptr that already owns the screen, as the scene factories provide; a call from
    // a constructor would throw.
    return std::static_pointer_cast<RVNConsignmentViewController>(shared_from_this());
}

std::weak_ptr<RVNConsignmentViewController> RVNConsignmentViewController::weakSelf() { return self(); }

// ---- Loading the view.

void RVNConsignmentViewController::viewDidLoad() {
    RVNSharedWebViewController::viewDidLoad();
    RVN_DLOG("RVNConsignmentViewController viewDidLoad");
    rvn_setDefaultBackButton(*this);
    // Policy and events come before the first-start work below, because that work loads a page,
    // and the policy must be ready to judge its first request.
    navigationPolicy_ = makeNavigationPolicy();
    bridgeEvents_ = makeBridgeEvents();
    // Read before the logged-in state is applied, since applyLoggedInState clears this flag.
    if (SettingsStore::firstTimeLoggedIn()) rvn_performSegueWithID(*this, showWelcomeSegue);
    setInterceptURLs({});
    currentTappedInterceptURL_.reset();
    if (RVNOAuthTokenStore::isUserLoggedIn()) {
        applyLoggedInState();
    } else {
        applyLoggedOutState();
    }
    if (auto* delegate = appDelegate(); delegate && delegate->firstTimeStartingApp()) setupForFirstTimeStartingApp();
    // Comes last because a first start creates the web view just above, and its background can be
    // set only once it exists.
    applyAppearance();
}

void RVNConsignmentViewController::applyLoggedInState() {
    setStatusBarLoggedIn(true);
    initializeShortCutItemList();
    rvn_addRefreshButtonToTarget(navigationItem(), self());
    setNavigationBarHidden(false);
    SettingsStore::setFirstTimeLoggedIn(false);
}

void RVNConsignmentViewController::applyLoggedOutState() {
    setNavigationBarHidden(true);
    setStatusBarLoggedIn(false);
    hideTabBar(true);
}

void RVNConsignmentViewController::applyAppearance() {
    if (webView()) webView()->setBackgroundColor(platform::Color::white());
    view()->setBackgroundColor(platform::Color::white());
    setEdgesForExtendedLayout(rectEdgeNone);
    if (auto navigation = navigationController()) navigation->navigationBar().setTintColor(platform::Color::white());
}

void RVNConsignmentViewController::setNavigationBarHidden(bool hidden) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(hidden, true);
}

// ---- The first start of the process.

// The first instance makes what the tab shares and what outlives its stack: the web view with
// the route handler and watchdog, the login flow and the application-event subscriptions; the
// tab keeps this instance for its lifetime.
void RVNConsignmentViewController::setupForFirstTimeStartingApp() {
    RVN_DLOG("RVNConsignmentViewController setupForFirstTimeStartingApp");
    // Remembered because this instance can later be off the stack, where navigationController()
    // gives nothing; tabStack() and tabs() then fall back on it.
    tabStack_ = navigationController();
    // Must exist before loadServerAtStart: loadLoginPage does nothing without a flow, and a
    // logged-out start would stay on the loader.
    loginFlow_ = std::make_shared<RVNLoginFlow>(std::static_pointer_cast<RVNLoginFlowScreen>(self()));
    RVNOAuthClient::renewStateParameter();
    loadServerAtStart();
    RVNWebTab::keepFirstScreen(self());
    // A logged-out start gets its refresh button here, as only the logged-in state has added one
    // so far.
    rvn_addRefreshButtonToTarget(navigationItem(), self());
    // Cleared so that screens made later skip this setup and use the web tab that now exists.
    if (auto* delegate = appDelegate()) delegate->setFirstTimeStartingApp(false);
    subscribeToApplicationEvents();
    // Script focus opens the keyboard on every engine of this platform; nothing to change.
}

void RVNConsignmentViewController::loadServerAtStart() {
    auto weak = weakSelf();
    Environment::current().mainQueue().postAfter(hideLoaderDelay, [weak] {
        if (auto screen = weak.lock()) screen->hideLoaderIfNotLoading();
    });
    RVNTabWebView::composeUserAgent();
    // A web tab that exists is kept. Otherwise one is built around the web view already at hand,
    // or around a new one, so the lines below can use webView() without a check.
    if (!webTab()) setWebTab(RVNWebTab::create(webView() ? webView() : RVNTabWebView::create()));
    // Set before the first request, so that the navigation policy sees it.
    webView()->setNavigationDelegate(weak);
    view()->addSubview(webView());

    if (!RVNOAuthTokenStore::isUserLoggedIn()) {
        startLockedLoader();
        loadLoginPage();
        // A logged-out start ends here: the launch parcel and the geofencing update wait for a
        // start with a login.
        return;
    }
    rvn_loadBaseURLRequest(*webView());
    if (auto* delegate = appDelegate(); delegate && delegate->packageIDToOpenOnStart()) loadLaunchParcel(*delegate);
    RVNGeofencingHandling::shared().checkForUpdatedPackages();
}

// The list page is loaded already; the parcel or the send tab follows a moment later.
void RVNConsignmentViewController::loadLaunchParcel(const KDVAppDelegate& delegate) {
    auto weak = weakSelf();
    auto& queue = Environment::current().mainQueue();
    // Receiving is tested first, so a delegate that carries both directions opens the received
    // parcel and leaves the send tab alone.
    if (delegate.packageDirectionOnReceivePackage() == receiveDirection) {
        queue.postAfter(launchParcelDelay, [weak] {
            if (auto screen = weak.lock()) screen->goToReceivePackageFromRemoteNotification();
        });
    } else if (delegate.packageDirectionOnSentPackage() == sentDirection) {
        queue.postAfter(launchParcelDelay, [weak] {
            if (auto screen = weak.lock()) screen->selectTab(1);
        });
    }
}

void RVNConsignmentViewController::goToReceivePackageFromRemoteNotification() {
    const auto* delegate = appDelegate();
    // The delegate is read again because this runs after a delay, in which its values may have
    // changed.
    if (!delegate || delegate->packageDirectionOnReceivePackage() != receiveDirection) return;
    const std::string url = delegate->packageURLPackage().value_or("");
    // A feedback link wins over a parcel id. It goes out as a notification so that
    // showFeedbackNotification applies its address check; the subscription exists by now, as the
    // delayed call runs after setup has finished.
    if (url.find(feedbackMarker) != std::string::npos) {
        AppEvents::post(AppEvents::showFeedbackFromRemoteNotification, this, {{AppEvents::urlKey, url}});
    } else if (delegate->packageIDToOpenOnStart()) {
        send(openPackageEvent, {{packageIdKey, *delegate->packageIDToOpenOnStart()}});
    }
}

void RVNConsignmentViewController::hideLoaderIfNotLoading() {
    // A page that is still loading keeps the loader; a missing web view counts as not loading.
    if (!webView() || !webView()->isLoading()) RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
}

void RVNConsignmentViewController::loadLoginPage() {
    if (auto flow = loginFlow()) flow->loadLoginPage();
}

void RVNConsignmentViewController::startLockedLoader() {
    // The stack's view is preferred so that the loader covers the navigation bar too; outside a
    // stack it covers this screen's view.
    auto navigation = navigationController();
    RVNGlobalActivityIndicator::sharedLoader().startLoadingInView(navigation ? navigation->view() : view(), 0, true);
}

// ---- Appearing and disappearing.

void RVNConsignmentViewController::viewWillAppear(bool animated) {
    RVNSharedWebViewController::viewWillAppear(animated);
    // Done at each appearance because a screen shown in between may have registered its own
    // handlers on the shared web view.
    if (webView()) bridgeEvents_.registerFor(*webView());
    if (DeviceFamily::isTablet()) {
        const platform::Window* shown = window();
        // Without a window the orientation is unknown and portrait is assumed.
        adjustViewForRotation(shown ? shown->interfaceOrientation() : platform::InterfaceOrientation::portrait);
    }
}

void RVNConsignmentViewController::viewDidAppear(bool animated) {
    RVNSharedWebViewController::viewDidAppear(animated);
    rvn_trackScreenWithKey(AnalyticsKeys::consignmentScreen);
    platform::Application::sharedApplication().setApplicationIconBadgeNumber(0);
    // Takes the delegate role back after a pushed screen, which set itself here when it appeared.
    if (webView()) webView()->setNavigationDelegate(weakSelf());
}

void RVNConsignmentViewController::willRotateToInterfaceOrientation(platform::InterfaceOrientation orientation,
                                                                    double duration) {
    RVNSharedWebViewController::willRotateToInterfaceOrientation(orientation, duration);
    if (DeviceFamily::isTablet()) adjustViewForRotation(orientation);
}

void RVNConsignmentViewController::adjustViewForRotation(platform::InterfaceOrientation orientation) {
    const auto& shown = webView();
    if (!shown) return;
    const platform::Rect frame = platform::isLandscape(orientation) ? tabletLandscapeFrame : tabletPortraitFrame;
    // The closure copies the pointer, so the web view outlives the animation even if the tab lets
    // go of it.
    platform::View::animateWithDuration(rotationAnimationDuration, [shown, frame] { shown->setFrame(frame); });
    // The shared web view may sit in another screen's view; its constraints then belong to that
    // screen and are left alone.
    if (shown->superview() != view()) return;
    // Old constraints go before the new ones are added; otherwise each rotation would leave
    // another set behind.
    rvn_removeAllConstraintsForView(*view(), *shown);
    rvn_fillView(*shown, *view());
}

void RVNConsignmentViewController::swipeBackFinished() { AppEvents::post(AppEvents::updatePageNotification, this); }

// ---- The tab.

std::shared_ptr<platform::NavigationController> RVNConsignmentViewController::tabStack() const {
    // The live stack comes first, and the remembered one serves an instance that is no longer on
    // it.
    if (auto shown = navigationController()) return shown;
    return tabStack_.lock();
}

std::shared_ptr<platform::TabBarController> RVNConsignmentViewController::tabs() const {
    if (auto shown = tabBarController()) return shown;
    const auto stack = tabStack_.lock();
    return stack ? stack->tabBarController() : nullptr;
}

// The top of the tab's stack, or what it presents; this screen outside a tab.
std::shared_ptr<platform::ViewController> RVNConsignmentViewController::frontScreen() {
    const auto stack = tabStack();
    std::shared_ptr<platform::ViewController> front = stack ? stack->topViewController() : nullptr;
    // Without a stack, or with an empty one, the search starts from this screen. If that presents
    // A and A presents B, the result is B, the one screen in the chain free to present something
    // more.
    if (!front) front = self();
    while (auto presented = front->presentedViewController()) front = presented;
    return front;
}

std::shared_ptr<RVNLoginFlow> RVNConsignmentViewController::loginFlow() const { return loginFlow_; }
