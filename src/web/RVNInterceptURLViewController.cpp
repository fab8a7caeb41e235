/*
 * Runs one intercepted web page from its first load until the screen closes. viewDidLoad builds
 * the navigation policy and the bridge events before loadFirstPage starts a load that depends on
 * them. The first instance makes the web tab and subscribes to the application's notifications; a
 * pushed one gets the tab through the segue and takes over as delegate when it appears. A receiver
 * lookup travels from the page's event to the contact picker, on as a notification, and back to
 * the page through getPhoneNumber. Log-out, the close button and the way to the map all go through
 * dismissThen and then stopUsingWebView.
 */
#include "web/RVNInterceptURLViewController.h"

#include "app/AnalyticsEvents.h"
#include "app/AnalyticsKeys.h"
#include "app/AppEvents.h"
#include "app/LocalizedText.h"
#include "platform/Application.h"
#include "platform/ApplicationAppearance.h"
#include "platform/contacts/ContactPickerViewController.h"
#include "platform/screen/NavigationController.h"
#include "services/DebugLog.h"
#include "ui/RVNGlobalActivityIndicator.h"
#include "web/JockeyWK.h"
#include "web/RVNProfileScreen.h"
#include "web/RVNTabWebView.h"
#include "web/RVNWebTab.h"
#include "web/ViewControllerWebViewNavigation.h"
#include "web/WebViewScriptEvaluation.h"

namespace {

constexpr const char* pickerTitleKey = "CONTACTS_HEADER_TEXT";

}  // namespace

std::shared_ptr<RVNInterceptURLViewController> RVNInterceptURLViewController::self() {
    return std::static_pointer_cast<RVNInterceptURLViewController>(shared_from_this());
}

// Stored callbacks capture this, since a strong pointer held by the screen's own members would
// keep the screen alive. It needs a shared owner, so it cannot be called from a constructor.
std::weak_ptr<RVNInterceptURLViewController> RVNInterceptURLViewController::weakSelf() { return self(); }

// Looks at the stack of the tab's route handler, not at the stack this screen stands in. Without a
// tab, a handler or any screen on that stack the answer is false.
bool RVNInterceptURLViewController::isProfileRooted() const {
    const auto& tab = webTab();
    const auto stack = tab && tab->routeHandler() ? tab->routeHandler()->mainNavigationController() : nullptr;
    if (!stack || stack->viewControllers().empty()) return false;
    return dynamic_cast<const RVNProfileScreen*>(stack->viewControllers().front().get()) != nullptr;
}

// ---- Loading and appearing.

void RVNInterceptURLViewController::viewDidLoad() {
    RVNSharedWebViewController::viewDidLoad();
    RVN_DLOG("RVNInterceptURLViewController viewDidLoad");
    navigationPolicy_ = makeNavigationPolicy();
    bridgeEvents_ = makeBridgeEvents();
    RVNTabWebView::composeUserAgent();
    view()->setBackgroundColor(platform::Color::white());
    // A child already has its web tab from the segue; loading here would replace it with a second
    // one.
    if (!isChildViewController_) loadFirstPage();
}

// The first instance makes its own web view and route handler; the web view enters the view
// when the screen appears.
void RVNInterceptURLViewController::loadFirstPage() {
    if (auto navigation = navigationController()) navigation->interactivePopGestureRecognizer().setEnabled(true);
    setWebTab(RVNWebTab::create(RVNTabWebView::create()));
    if (interceptURL_) {
        auto request = platform::URLRequest::withURL(*interceptURL_);
        request.cachePolicy = platform::URLRequest::CachePolicy::reloadIgnoringLocalCacheData;
        request.timeoutInterval = requestTimeout;
        webView()->load(request);
        // The indicator covers the whole stack if there is one, otherwise this view;
        // didFinishNavigation takes it down.
        auto navigation = navigationController();
        RVNGlobalActivityIndicator::sharedLoader().startLoadingInView(navigation ? navigation->view() : view(), 0,
                                                                      false);
    } else {
        RVN_DLOG("RVNInterceptURLViewController: no address to open");
    }
    // The web view comes from the tab set above, so registration cannot move before setWebTab.
    bridgeEvents_.registerFor(*webView());
    webView()->setNavigationDelegate(weakSelf());
    subscribeToApplicationEvents();
}

void RVNInterceptURLViewController::viewWillAppear(bool animated) {
    RVNSharedWebViewController::viewWillAppear(animated);
    // Instances share one web view, so the one that appears registers its own handlers again, for
    // example after a pushed one was popped.
    if (webView()) bridgeEvents_.registerFor(*webView());
    rvn_setDefaultBackButton(*this);
    showCloseButtonWhenPresented();
}

// The stack of its own has no way back: a close button on the right ends the screen.
void RVNInterceptURLViewController::showCloseButtonWhenPresented() {
    // The screen can appear many times; a right button that is already there is left as it is.
    if (isChildViewController_ || !presentingViewController() || navigationItem().rightBarButtonItem()) return;
    auto weak = weakSelf();
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withTitle(
        closeTitle, platform::BarButtonItem::Style::plain, [weak](platform::BarButtonItem& sender) {
            if (auto screen = weak.lock()) screen->closeInterceptURLButtonTapped(std::any(&sender));
        }));
}

void RVNInterceptURLViewController::viewDidAppear(bool animated) {
    RVNSharedWebViewController::viewDidAppear(animated);
    rvn_trackScreenWithKey(AnalyticsKeys::interceptURLScreen);
    // Takes the delegate role back from another instance that used the same web view in the
    // meantime.
    if (webView()) webView()->setNavigationDelegate(weakSelf());
}

void RVNInterceptURLViewController::swipeBackFinished() {
    // The page history is shared with the screen below, so it has to step back along with the
    // swipe.
    if (webView() && webView()->canGoBack()) webView()->goBack();
}

void RVNInterceptURLViewController::prepareForSegue(platform::StoryboardSegue& segue, const std::any& sender) {
    // viewDidLoad reads the child flag: if it were set after the base class call, the pushed
    // instance would make a web tab of its own. Destinations of another class fail the cast and
    // stay untouched.
    const bool push = segue.identifier() == webviewPushSegue || segue.identifier() == doubleWebViewSegue;
    auto pushed = std::dynamic_pointer_cast<RVNInterceptURLViewController>(segue.destinationViewController());
    // Before the hand-over loads the pushed screen's view.
    if (push && pushed) pushed->isChildViewController_ = true;
    RVNSharedWebViewController::prepareForSegue(segue, sender);
    if (push && pushed) pushed->setHidesBottomBarWhenPushed(false);
}

// ---- The page's events and the application's.

RVNWebBridgeEvents RVNInterceptURLViewController::makeBridgeEvents() {
    auto weak = weakSelf();
    RVNWebBridgeEvents events;
    // On a first instance the posted notification also reaches its own log-out subscription, which
    // closes the screen too, so dismissThen and stopUsingWebView can run twice for one event.
    events.on(loggedOutEvent, [weak](const nlohmann::json&) {
        auto screen = weak.lock();
        if (!screen) return;
        AppEvents::post(AppEvents::logoutNotification, screen.get());
        screen->dismissThen([weak] {
            if (auto closed = weak.lock()) closed->stopUsingWebView();
        });
    });
    events.on(lookupReceiverEvent, [weak](const nlohmann::json&) {
        if (auto screen = weak.lock()) screen->showAddressBookPickerView();
    });
    return events;
}

// Called for the first instance only, so a number picked on a pushed one is sent to the shared
// page once and not by each instance on the stack.
void RVNInterceptURLViewController::subscribeToApplicationEvents() {
    auto weak = weakSelf();
    subscriptions_.add(AppEvents::subscribe(AppEvents::logoutNotification, [weak](const platform::Notification&) {
        if (auto screen = weak.lock()) screen->logoutWebView();
    }));
    subscriptions_.add(AppEvents::subscribe(AppEvents::getReceiverContactNotification,
                                            [weak](const platform::Notification& notification) {
                                                if (auto screen = weak.lock()) screen->getPhoneNumber(notification);
                                            }));
}

void RVNInterceptURLViewController::getPhoneNumber(const platform::Notification& notification) {
    const std::string number = RVNWebBridgeEvents::memberText(notification.userInfo, AppEvents::phoneNumberKey);
    // The page gets an object such as {"phoneNumber": "12345678"}; the "no phone number" text
    // arrives under the same key.
    send(getReceiverEvent, {{phoneNumberKey, number}});
}

// ---- Closing.

void RVNInterceptURLViewController::logoutWebView() { closeInterceptURLButtonTapped(std::any()); }

void RVNInterceptURLViewController::closeInterceptURLButtonTapped(const std::any&) {
    auto weak = weakSelf();
    dismissThen([weak] {
        if (auto screen = weak.lock()) screen->stopUsingWebView();
    });
}

void RVNInterceptURLViewController::segueToMapController() {
    auto weak = weakSelf();
    // The map notification stands outside the check, so it is posted even if the screen is
    // destroyed during the dismissal.
    dismissThen([weak] {
        if (auto screen = weak.lock()) screen->stopUsingWebView();
        AppEvents::post(AppEvents::showMapAfterSubmittingReceiptNotification, nullptr);
    });
}

// A presented screen is dismissed. One pushed onto a parcel screen's stack is popped with the
// intercepted screens above it, back to the screen that opened the first of them. The
// follow-up runs once, also when the screen was already gone.
void RVNInterceptURLViewController::dismissThen(std::function<void()> followUp) {
    // When the dismissal is accepted, the follow-up is passed on with it and must not run here as
    // well.
    if (presentingViewController() && dismissViewControllerAnimated(true, followUp)) return;
    const auto stack = presentingViewController() ? nullptr : navigationController();
    if (stack) {
        const auto& screens = stack->viewControllers();
        // Starts at 1 because the target is the screen below the match. With list, parcel,
        // intercepted A, intercepted B the first match is index 2, and the pop goes to the parcel
        // at index 1.
        for (std::size_t index = 1; index < screens.size(); ++index) {
            if (!dynamic_cast<RVNInterceptURLViewController*>(screens[index].get())) continue;
            stack->popToViewController(screens[index - 1], true);
            // The loop ends right after the pop, as the list it reads may be the one the pop
            // shortens.
            break;
        }
    }
    followUp();
}

void RVNInterceptURLViewController::stopUsingWebView() {
    const auto& shown = webView();
    if (!shown) return;
    JockeyWK::off(loggedOutEvent, *shown);
    if (webTab() && webTab()->routeHandler()) webTab()->routeHandler()->stopListeningForRoute();
    // Another instance may have become the delegate of the shared web view by now; clearing it
    // then would cut off that screen's navigation callbacks.
    if (shown->navigationDelegate().get() == static_cast<platform::NavigationDelegate*>(this)) {
        shown->setNavigationDelegate({});
    }
}

// ---- Page loads.

void RVNInterceptURLViewController::didStartProvisionalNavigation(platform::WebView&) {
    showModalBackButtonIfProfileRooted();
}

void RVNInterceptURLViewController::didFinishNavigation(platform::WebView& webView) {
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    const auto title = stringByEvaluatingJavaScriptFromString(webView, appTitleScript);
    // A missing result and the text "null" both mean that the page names no title, and the bar
    // keeps the one it has.
    if (title && *title != "null") {
        showModalBackButtonIfProfileRooted();
        navigationItem().setTitle(*title);
    }
    RVNTabWebView::applyLoadedPageViewport(webView);
}

void RVNInterceptURLViewController::didFailProvisionalNavigation(platform::WebView&, const platform::Error& error) {
    RVN_DLOG("INTERCEPTER didFailProvisionalNavigation %@ with code: %li", error.failingURL, error.code);
}

void RVNInterceptURLViewController::didFailNavigation(platform::WebView&, const platform::Error& error) {
    RVN_DLOG("INTERCEPTER didFailNavigation %@ with code: %li", error.failingURL, error.code);
}

// The policy's page rule clears the left bar items for ordinary hosts, so this runs again at later
// stages of a load to put the button back.
void RVNInterceptURLViewController::showModalBackButtonIfProfileRooted() {
    if (isProfileRooted()) rvn_setBackButtonForViewPushedFromModalViewController(*this);
}

void RVNInterceptURLViewController::doGoBack() {
    if (!webView() || !webView()->canGoBack()) return;
    webView()->goBack();
    // The policy's page rule sets the button again if the page reached is a payment terminal's and
    // the screen is not profile-rooted.
    navigationItem().setLeftBarButtonItems({});
}

// ---- The receiver's phone number.

void RVNInterceptURLViewController::showAddressBookPickerView() {
    platform::ContactPickerViewController::Texts texts;
    texts.title = localizedString(pickerTitleKey);
    auto picker = platform::ContactPickerViewController::create(
        std::weak_ptr<platform::ContactPickerDelegate>(weakSelf()), texts);
    // The application's bar colour, as every navigation bar of the application has it.
    picker->navigationBar().setBarTintColor(platform::Application::sharedApplication().appearance().navigationBarTintColor);
    picker->navigationBar().setTintColor(platform::Color::white());
    presentViewController(std::move(picker), true);
}

void RVNInterceptURLViewController::contactPickerDidSelectPerson(platform::ContactPickerViewController&,
                                                                 const platform::Person& person, int phoneIndex) {
    didSelectPerson(person, phoneIndex);
}

void RVNInterceptURLViewController::didSelectPerson(const platform::Person& person, int identifier) {
    std::string number = noPhoneNumber;
    if (!person.phones.empty()) {
        // An index outside the list falls back to the first number: with phones "111" and "222", 1
        // gives "222", while -1 and 5 give "111".
        const bool known = identifier >= 0 && static_cast<std::size_t>(identifier) < person.phones.size();
        number = person.phones[known ? static_cast<std::size_t>(identifier) : 0];
    }
    AppEvents::post(AppEvents::getReceiverContactNotification, this, {{AppEvents::phoneNumberKey, number}});
}
