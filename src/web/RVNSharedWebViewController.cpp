/*
 * Passes a single web view along a stack of screens and keeps it in place below the bars. A push
 * segue gives the web view and its tab to the next screen, and each screen takes the web view back
 * when it appears. A screen that leaves by an interactive swipe waits for the outcome and then
 * calls swipeBackFinished; otherwise it lets the page navigate up at once. Bar buttons become page
 * events, which go straight to the page or through the tab's watchdog.
 */
#include "web/RVNSharedWebViewController.h"

#include <algorithm>

#include "platform/Environment.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/TransitionCoordinator.h"
#include "ui/RVNGlobalActivityIndicator.h"
#include "web/JockeyWK.h"
#include "web/NavigationItemRefreshButton.h"
#include "web/RVNCustomActionBarButtonItem.h"
#include "web/RVNNavigationContext.h"
#include "ui/ViewConstraintHelpers.h"
#include "web/ViewControllerWebViewNavigation.h"
#include "web/WebViewFillView.h"

using platform::ViewController;

void RVNSharedWebViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    RVNNavigationContext::shared().setMainNavController(navigationController());
    // The bridge has one "route" handler: the screen that appears takes it for its own tab, so
    // routes keep working after a screen with a route handler of its own has gone.
    if (webTab_ && webTab_->routeHandler()) webTab_->routeHandler()->listenForRoute();
    // After a pushed screen has gone, the web view still sits in that screen's view, where
    // handOverWebView put it.
    takeWebView();
}

void RVNSharedWebViewController::takeWebView() {
    if (!webView_) return;
    const auto& container = view();
    const auto& subviews = container->subviews();
    const auto topmost = subviews.empty() ? nullptr : subviews.back();
    // Placed directly under the topmost view, so whatever covers the screen keeps covering it:
    // subviews A, B become A, web view, B. A web view that is already on top stays where it is.
    if (topmost != webView_) container->insertSubviewBelowSubview(webView_, topmost);
    // Pinned once per screen, however often it appears.
    rvn_removeAllConstraintsForView(*container, *webView_);
    rvn_fillView(*webView_, *container);
}

void RVNSharedWebViewController::layoutWebViewBelowTopBars() {
    // The web view may already have been handed to another screen. A late layout pass of this one
    // must not change its frame there.
    if (!webView_ || webView_->superview() != view()) return;
    const double top = topLayoutGuideLength();
    const platform::Rect bounds = view()->bounds();
    // With bounds 800 high and a top guide of 64, the web view starts at 64 and is 736 high. If
    // the bars are taller than the view, the height is 0 and not negative.
    webView_->setFrame({0, top, bounds.width(), std::max(0.0, bounds.height() - top)});
}

void RVNSharedWebViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    rvn_removeShowScreenshot(*view());
}

// Every web screen's web view fills the view below the top bars.
void RVNSharedWebViewController::viewDidLayoutSubviews() {
    ViewController::viewDidLayoutSubviews();
    layoutWebViewBelowTopBars();
}

void RVNSharedWebViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    const auto coordinator = transitionCoordinator();
    // A swipe back can still be cancelled, so the page must not navigate yet. A screenshot stands
    // in for the content during the gesture, and the outcome arrives in the callback below.
    if (coordinator && coordinator->initiallyInteractive()) {
        rvn_takeScreenShotAndAdditToView(*view());
        std::weak_ptr<ViewController> weak = weak_from_this();
        coordinator->notifyWhenInteractionChanges([weak](const platform::TransitionCoordinator& context) {
            auto screen = std::dynamic_pointer_cast<RVNSharedWebViewController>(weak.lock());
            // A cancelled swipe leaves the screen where it was, and nothing is reported.
            if (screen && !context.isCancelled()) screen->swipeBackFinished();
        });
        // Skips the navigation below; after a completed swipe, bringing the page up to date is
        // left to swipeBackFinished.
        return;
    }
    if (webView_) rvn_navigateUpWK(*this, *webView_);
}

void RVNSharedWebViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    rvn_removeHideScreenshot(*view());
}

void RVNSharedWebViewController::prepareForSegue(platform::StoryboardSegue& segue, const std::any& sender) {
    ViewController::prepareForSegue(segue, sender);
    if (segue.identifier() == webviewPushSegue) handOverWebView(segue, false);
    if (segue.identifier() == doubleWebViewSegue) handOverWebView(segue, true);
}

void RVNSharedWebViewController::handOverWebView(platform::StoryboardSegue& segue, bool pushAgain) {
    auto destination = std::dynamic_pointer_cast<RVNSharedWebViewController>(segue.destinationViewController());
    if (!destination) return;
    // Calling view() loads the destination's view, so its viewDidLoad runs before it has a web
    // view or a tab. Code there must not count on either.
    if (webView_) destination->view()->addSubview(webView_);
    destination->setWebView(webView_);
    // Shares the watchdog and the route handler, so the pushed screen refreshes and listens for
    // routes like the first one.
    destination->webTab_ = webTab_;
    destination->setHidesBottomBarWhenPushed(true);
    if (!pushAgain) return;
    std::weak_ptr<RVNSharedWebViewController> weak = destination;
    // The pushed screen itself performs the second push, which hands the web view on once more,
    // from B to C after A to B. If B has gone before the delay ends, nothing is pushed.
    platform::Environment::current().mainQueue().postAfter(secondPushDelay, [weak] {
        if (auto screen = weak.lock()) rvn_performSegueWithID(*screen, webviewPushSegue);
    });
}

void RVNSharedWebViewController::rvn_stopSpinnerAnimation() {
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
}

void RVNSharedWebViewController::setWebTab(std::shared_ptr<RVNWebTab> tab) {
    webTab_ = std::move(tab);
    // A null tab removes only the tab; the current web view stays.
    if (webTab_) webView_ = webTab_->webView();
}

void RVNSharedWebViewController::performButtonAction(platform::BarButtonItem& sender) {
    auto* button = dynamic_cast<RVNCustomActionBarButtonItem*>(&sender);
    if (!button || !webView_) return;
    // The order of the checks matters. A refresh word as callback event reloads the page; as
    // argument it sends the callback event through the watchdog. For any other button the argument
    // only decides whether to send: event "save" with argument "1" sends "save" with an empty
    // payload, and with an empty argument nothing happens.
    if (button->callbackEvent() == refreshArgument) {
        webView_->reload();
    } else if (button->argument() == refreshArgument) {
        refreshWithWatchdog(button->callbackEvent());
    } else if (!button->argument().empty()) {
        send(button->callbackEvent(), nlohmann::json::object());
    }
}

void RVNSharedWebViewController::cancelButtonAction(platform::BarButtonItem& sender) {
    auto* button = dynamic_cast<RVNCustomActionBarButtonItem*>(&sender);
    if (button && !button->callbackEvent().empty()) send(button->callbackEvent(), nlohmann::json::object());
}

void RVNSharedWebViewController::send(const std::string& type, const nlohmann::json& payload) const {
    // Without a web view the event is dropped, not kept for later.
    if (webView_) JockeyWK::sendWithPayloadToWebView(type, payload, *webView_);
}

// A screen outside a tab has no watchdog: the event goes out unwatched.
void RVNSharedWebViewController::refreshWithWatchdog(const std::string& event) const {
    if (webTab_) {
        webTab_->watchdog().refreshWithEvent(event);
    } else {
        send(event, nlohmann::json::object());
    }
}

void RVNSharedWebViewController::addWebViewSegues(platform::Storyboard& storyboard, const std::string& scene) {
    for (const char* segue : {webviewPushSegue, doubleWebViewSegue}) {
        // Each segue leads from the scene back to the same scene, so a pushed screen can push
        // another of its kind, as the double push needs.
        storyboard.addSegue(scene, segue, {scene, platform::StoryboardSegue::Kind::push, {}});
    }
}
