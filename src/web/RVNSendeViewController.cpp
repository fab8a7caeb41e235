/*
 * Runs the send tab's screen from loading to disappearing and answers the events of its page. The
 * first instance creates the web view, loads the send page and subscribes to application events,
 * while a pushed instance only gets a back button and receives the web view from the screen before
 * it. As the instances share that web view, the one that appears registers its bridge handlers and
 * becomes the navigation delegate. Page events either store a value and perform a segue that reads
 * it, or post an application event. Callbacks hold the screen weakly.
 */
#include "web/RVNSendeViewController.h"

#include "app/AppEvents.h"
#include "app/BuildSettings.h"
#include "app/KDVAppDelegate.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthTokenStore.h"
#include "auth/SessionCookie.h"
#include "platform/Environment.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/TabBarController.h"
#include "services/DebugLog.h"
#include "ui/RVNGlobalActivityIndicator.h"
#include "web/RVNTabWebView.h"
#include "web/RVNWebTab.h"
#include "web/ViewControllerWebViewNavigation.h"
#include "web/WebScreenSegues.h"
#include "web/WebViewCommonRequests.h"

namespace {

constexpr const char* blankAddress = "about:blank";

}  // namespace

// Works only once a shared pointer owns the screen; in a constructor shared_from_this would throw.
std::shared_ptr<RVNSendeViewController> RVNSendeViewController::self() {
    return std::static_pointer_cast<RVNSendeViewController>(shared_from_this());
}

std::weak_ptr<RVNSendeViewController> RVNSendeViewController::weakSelf() { return self(); }

std::string RVNSendeViewController::forcedAuthenticationAddress() {
    return PageRequests::joinPathComponent(BuildSettings::string(BuildSettings::sendingURL).value_or(""),
                                           forcedAuthenticationPath);
}

// ---- Loading the view.

void RVNSendeViewController::viewDidLoad() {
    RVNSharedWebViewController::viewDidLoad();
    RVN_DLOG("RVNSendeViewController viewDidLoad");
    // Made here and not in a constructor, because both capture weakSelf. The bridge events must
    // exist before setUpTab registers them on the web view.
    navigationPolicy_ = makeNavigationPolicy();
    bridgeEvents_ = makeBridgeEvents();
    subscribeToMapAfterReceipt();
    RVNTabWebView::composeUserAgent();
    // The pushing screen sets the flag in its prepareForSegue, before this view loads.
    if (isChildViewController_) {
        rvn_setBackButtonForViewPushedFromModalViewController(*this);
    } else {
        setUpTab();
    }
    if (auto navigation = navigationController()) navigation->navigationBar().setTintColor(platform::Color::white());
    setEdgesForExtendedLayout(rectEdgeNone);
}

// The tab's own instance makes the tab's web view with its route handler and watchdog, loads
// the send page and follows the application events; the tab keeps it for its lifetime.
void RVNSendeViewController::setUpTab() {
    // Remembered so that tabs and frontScreen still find the stack when this screen has no
    // navigation controller of its own.
    tabStack_ = navigationController();
    auto weak = weakSelf();
    platform::Environment::current().mainQueue().postAfter(launchParcelDelay, [weak] {
        if (auto screen = weak.lock()) screen->openLaunchParcel();
    });
    // Also sets the web view, which the lines below use without a check.
    if (!webTab()) setWebTab(RVNWebTab::create(RVNTabWebView::create()));
    RVNWebTab::keepFirstScreen(self());
    // Set before the load starts, so that the policy decides on it and didFinishNavigation can
    // stop the activity indicator.
    webView()->setNavigationDelegate(weak);
    view()->addSubview(webView());
    loadWebViewWithSendeUrl();
    bridgeEvents_.registerFor(*webView());
    subscribeToApplicationEvents();
}

void RVNSendeViewController::openLaunchParcel() {
    const auto* delegate = KDVAppDelegate::sharedDelegate();
    // Only a launch parcel marked as sent belongs to this tab. It reaches the page by the same
    // "openPackage" event as a parcel from a push message.
    if (!delegate || delegate->packageDirectionOnSentPackage() != sentDirection) return;
    if (const auto& parcel = delegate->packageIDToOpenOnStart()) send(openPackageEvent, {{packageIdKey, *parcel}});
}

void RVNSendeViewController::loadWebViewWithSendeUrl() {
    auto navigation = navigationController();
    // Shown over the whole navigation stack when there is one, otherwise only over this view.
    // didFinishNavigation stops it.
    RVNGlobalActivityIndicator::sharedLoader().startLoadingInView(navigation ? navigation->view() : view(), 0, false);
    if (webView()) rvn_loadSendeBaseURLRequest(*webView());
}

// ---- Appearing and disappearing.

void RVNSendeViewController::viewWillAppear(bool animated) {
    if (auto navigation = navigationController()) navigation->interactivePopGestureRecognizer().setEnabled(true);
    // After a log-out the page is blank until the tab shows again.
    if (webView() && (webView()->url().empty() || webView()->url().find(blankAddress) != std::string::npos)) {
        loadWebViewWithSendeUrl();
    }
    // The base class first moves the shared web view back into this screen's view.
    RVNSharedWebViewController::viewWillAppear(animated);
    // Screens pushed on top registered handlers bound to themselves on the same web view, so a
    // screen that comes back registers its own again.
    if (webView()) bridgeEvents_.registerFor(*webView());
    view()->layoutIfNeeded();
}

void RVNSendeViewController::viewDidAppear(bool animated) {
    RVNSharedWebViewController::viewDidAppear(animated);
    // From here on this instance decides on navigations and hears about load results, even if a
    // pushed screen did so before.
    if (webView()) webView()->setNavigationDelegate(weakSelf());
}

void RVNSendeViewController::viewDidDisappear(bool animated) {
    // Clears the delegate only while it is still this screen. The next screen may already have
    // taken it in its viewDidAppear, and clearing it then would leave that screen without
    // callbacks. The cast is needed because the delegate is one of several base classes, whose
    // address can differ from that of the whole object.
    if (webView() && webView()->navigationDelegate().get() == static_cast<platform::NavigationDelegate*>(this)) {
        webView()->setNavigationDelegate({});
    }
    RVNSharedWebViewController::viewDidDisappear(animated);
}

// Posted rather than sent, because the tab's first instance is the one that subscribes and tells
// the page to update its "sent" list.
void RVNSendeViewController::swipeBackFinished() { AppEvents::post(AppEvents::updateSendePageNotification, this); }

// ---- The page's events.

RVNWebBridgeEvents RVNSendeViewController::makeBridgeEvents() {
    // The handlers are kept in a member of this screen, so a strong pointer in them would keep the
    // screen alive for good.
    auto weak = weakSelf();
    RVNWebBridgeEvents events;
    events.on(loggedOutEvent, [weak](const nlohmann::json&) {
        // Does not blank the page itself: logoutNotification does that when the notification
        // arrives, just as for a log-out from elsewhere in the app.
        if (auto screen = weak.lock()) AppEvents::post(AppEvents::logoutNotification, screen.get());
    });
    events.on(scanEvent, [weak](const nlohmann::json&) {
        if (auto screen = weak.lock()) screen->showSendeBarcodeScanner();
    });
    events.on(shareEvent, [weak](const nlohmann::json& payload) {
        auto screen = weak.lock();
        if (!screen) return;
        // Stored before the segue is performed, since prepareForSegue reads it to set up the share
        // flow.
        screen->consignmentIDToBeShared_ = RVNWebBridgeEvents::memberText(payload, packageIdKey);
        rvn_performSegueWithID(*screen, shareSegue);
    });
    events.on(mapEvent, [weak](const nlohmann::json& payload) {
        auto screen = weak.lock();
        if (!screen) return;
        // The page's "unitNumber" becomes the pickup point ID that prepareForSegue passes to the
        // map, together with the country code.
        screen->consignmentOpenOnMapID_ = RVNWebBridgeEvents::memberText(payload, unitNumberKey);
        screen->countryCodeForConsignmentOpenOnSendeMapID_ = RVNWebBridgeEvents::memberText(payload, countryCodeKey);
        rvn_performSegueWithID(*screen, mapSegue);
    });
    events.on(reAuthenticateEvent, [weak](const nlohmann::json&) {
        if (auto screen = weak.lock()) screen->reAuthenticate();
    });
    return events;
}

// The page found no session: one is started, and the page refreshes once it is there. Without
// a logged-in user there is no session to start (the received tab shows the login).
void RVNSendeViewController::reAuthenticate() {
    // With a session cookie already present nothing happens, and the page gets no refresh event
    // either.
    if (rvn_hasSessionCookie() || !RVNOAuthTokenStore::isUserLoggedIn()) return;
    auto weak = weakSelf();
    // Kept in a member so that the controller lives until the callback releases it. A second
    // request replaces the first controller.
    authenticateCookieTokensController_ = AuthenticateCookieTokensController::init(KDVAppDelegate::sharedProcessPool());
    authenticateCookieTokensController_->validateIfNoValidSession(
        [weak] {
            auto screen = weak.lock();
            if (!screen) return;
            screen->send(refreshPackagesEvent, nlohmann::json::object());
            screen->authenticateCookieTokensController_.reset();
        },
        self());
}

// This screen may be covered by a pushed or presented one, so the scanner is presented on whatever
// is in front.
void RVNSendeViewController::showSendeBarcodeScanner() { WebScreenSegues::presentBarcodeScanner(*frontScreen()); }

// The top of the tab's stack, or what it presents; this screen outside a tab.
std::shared_ptr<platform::ViewController> RVNSendeViewController::frontScreen() {
    const auto stack = navigationController() ? navigationController() : tabStack_.lock();
    // If the stack's top screen A presents B and B presents C, the result is C. It is never null,
    // as this screen itself is the fallback, so callers may dereference it.
    std::shared_ptr<platform::ViewController> front = stack ? stack->topViewController() : nullptr;
    if (!front) front = self();
    while (auto presented = front->presentedViewController()) front = presented;
    return front;
}

// May be null when neither this screen nor the remembered stack is inside a tab bar controller;
// callers check for that.
std::shared_ptr<platform::TabBarController> RVNSendeViewController::tabs() const {
    if (auto shown = tabBarController()) return shown;
    const auto stack = tabStack_.lock();
    return stack ? stack->tabBarController() : nullptr;
}

// ---- Bar buttons and the watchdog.

void RVNSendeViewController::cancelButtonAction(platform::BarButtonItem&) {
    if (auto navigation = navigationController()) navigation->navigationItem().setTitle(offlineTitle);
    // Unlike the base class, this ignores the button's own callback event and sends the route
    // handler's cancel action.
    send(RVNRouteHandler::cancelAction, nlohmann::json::object());
}

// Starts again from the send page instead of reloading the current address, as the refresh button
// appears after a failed load.
void RVNSendeViewController::reload(platform::BarButtonItem&) { loadWebViewWithSendeUrl(); }

void RVNSendeViewController::webViewNeedsReloadSende(bool needsReload) {
    if (webTab()) webTab()->watchdog().webViewNeedsReload(needsReload);
}

// Without a tab there is no watchdog, and the count is 0.
int RVNSendeViewController::webViewReloadErrors() const {
    return webTab() ? webTab()->watchdog().webViewReloadErrors() : 0;
}
