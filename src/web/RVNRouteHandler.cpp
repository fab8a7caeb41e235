/*
 * Turns a page's route event into changes of the native stack and of its target screen. An event
 * looks up the navigation controller, parses the payload, lets the number of back titles choose
 * between removing screens, pushing one and jumping ahead, and then hands button, addresses and
 * title to the target. In a matching stack the depth equals the back titles plus offset() plus
 * one. Removal is posted to the main queue, so pendingStack_ carries the future stack from the
 * move to the choice of target, within a single event.
 */
#include "web/RVNRouteHandler.h"

#include "platform/Environment.h"
#include "platform/screen/Animator.h"
#include "platform/screen/View.h"
#include "services/DebugLog.h"
#include "web/DeviceFamily.h"
#include "web/JockeyWK.h"
#include "web/RVNCustomActionBarButtonItem.h"
#include "web/RVNNavigationContext.h"
#include "web/RVNNavigationalWebViewController.h"
#include "web/ViewControllerWebViewNavigation.h"

using platform::BarButtonItem;
using platform::View;
using platform::ViewController;
using Screens = std::vector<std::shared_ptr<ViewController>>;

namespace {

constexpr double shortFadeDelay = 0.35;
constexpr double shortFadeDuration = 0.35;
constexpr double tabletFadeDuration = 1.0;
constexpr platform::EdgeInsets refreshInsets{0, -6, 0, 6};
constexpr platform::EdgeInsets cancelInsets{0, -10, 0, 6};

RVNNavigationalWebViewController* hostOf(const std::shared_ptr<ViewController>& screen) {
    return dynamic_cast<RVNNavigationalWebViewController*>(screen.get());
}

}  // namespace

std::shared_ptr<RVNRouteHandler> RVNRouteHandler::initWithWebView(const std::shared_ptr<platform::WebView>& webView) {
    return std::make_shared<RVNRouteHandler>(webView);
}

void RVNRouteHandler::listenForRoute() {
    auto webView = webView_.lock();
    if (!webView) return;
    JockeyWK::onFromWKWebViewPerformAsync(
        routeEvent, *webView,
        [weak = weak_from_this()](platform::WebView&, const nlohmann::json& payload, JockeyWK::Complete complete) {
            // Confirmed first and unconditionally, so the page gets its answer even if the handler
            // is gone or no stack can take the route.
            complete();
            if (auto handler = weak.lock()) handler->handleRoute(payload);
        });
}

void RVNRouteHandler::stopListeningForRoute() {
    if (auto webView = webView_.lock()) JockeyWK::off(routeEvent, *webView);
}

void RVNRouteHandler::handleRoute(const nlohmann::json& json) {
    // Looked up for every event, because stack(), depth() and offset() all read navigation_, and
    // the screen that appeared last may belong to another stack by now.
    navigation_ = RVNNavigationContext::shared().mainNavController();
    if (!mainNavigationController()) {
        RVN_DLOG("RVNRouteHandler: no navigation stack for the route");
        return;
    }
    const RVNRoutePayload payload = RVNRoutePayload::fromJSON(json);
    auto target = currentVisibleConsignmentViewController();
    // The spinner is stopped on the screen that was current before the move; target may name
    // another one afterwards.
    if (auto* host = hostOf(target)) host->rvn_stopSpinnerAnimation();
    if (payload.back) {
        pendingStack_.reset();
        updateViewControllerBasedOnBackTitles(*payload.back, payload);
        // Going back, the stack changes on the next turn: the screen that will be on top
        // takes the title, buttons and addresses.
        target = pendingStack_ ? targetAmong(*pendingStack_) : currentVisibleConsignmentViewController();
        pendingStack_.reset();
    }
    if (!target) return;
    // An absent field leaves the screen as it is. Empty lists differ: no actions keeps the present
    // button, while no addresses replaces the old list with an empty one.
    if (payload.actions) updateRightSideBarBasedOnActions(*payload.actions, target);
    if (payload.interceptUrls) updateInterceptURLs(*payload.interceptUrls, *target);
    if (payload.title) updateTitle(*payload.title, *target);
}

// ---- The stack

Screens RVNRouteHandler::stack() const {
    const auto navigation = mainNavigationController();
    return navigation ? navigation->viewControllers() : Screens();
}

std::size_t RVNRouteHandler::depth() const { return stack().size(); }

std::shared_ptr<ViewController> RVNRouteHandler::currentVisibleConsignmentViewController() const {
    return targetAmong(stack());
}

// Takes the stack as an argument, so the same rule serves the live stack and pendingStack_. With a
// native screen on top of several pages, the search from the bottom picks the lowest page.
std::shared_ptr<ViewController> RVNRouteHandler::targetAmong(const Screens& screens) {
    if (screens.empty()) return nullptr;
    if (hostOf(screens.back())) return screens.back();
    for (const auto& screen : screens) {
        if (hostOf(screen)) return screen;
    }
    return screens.back();
}

// The profile tab's stack starts with its native menu, which the page levels do not count:
// its lowest page screen stands for the bottom.
bool RVNRouteHandler::isProfileStack(const Screens& screens) {
    for (const auto& screen : screens) {
        if (const auto* host = hostOf(screen)) return host->isProfileScreen();
    }
    return false;
}

// Example: the native menu plus one profile page is depth 2 with no back titles. The offset makes
// the wanted depth 0 + 1 + 1 = 2, so no move acts; without it the wanted depth would be 1 and the
// page itself would be removed.
std::size_t RVNRouteHandler::offset() const { return isProfileStack(stack()) ? 1 : 0; }

// The lowest screen that hosts a page (below the profile's native menu), else the bottom one.
void RVNRouteHandler::setBottomTitle(const std::string& title) const {
    const Screens screens = stack();
    if (screens.empty()) return;
    auto bottom = screens.front();
    for (const auto& screen : screens) {
        if (hostOf(screen)) {
            bottom = screen;
            break;
        }
    }
    auto& item = bottom->navigationItem();
    if (item.title() != title) item.setTitle(title);
}

void RVNRouteHandler::pushFrom(ViewController& viewController, const char* segue) const {
    // The picture is taken while this screen still shows the page: the pushed screen borrows the
    // same web view, and the picture stays behind in its place.
    rvn_takeScreenShotAndAdditToView(*viewController.view());
    rvn_performSegueWithID(viewController, segue);
}

void RVNRouteHandler::fadeInWebView() const {
    auto webView = webView_.lock();
    if (!webView) return;
    // The short fade starts after 0.35 s and is over at 0.7 s; a device in neither group gets no
    // fade. The animation block owns the web view, so the view outlives the weak pointer's owner
    // until the block is released.
    if (DeviceFamily::isIPhone3Family()) {
        webView->setAlpha(0);
        View::animateWithDuration(shortFadeDuration, shortFadeDelay, platform::animationOptionsNone,
                                  [webView] { webView->setAlpha(1); });
    } else if (DeviceFamily::isTablet()) {
        webView->setAlpha(0);
        View::animateWithDuration(tabletFadeDuration, [webView] { webView->setAlpha(1); });
    }
}

// ---- The three moves

void RVNRouteHandler::updateViewControllerBasedOnBackTitles(const std::vector<std::string>& backTitles,
                                                            const RVNRoutePayload& payload) {
    // Each move reads the stack again; at most one of them changes it.
    if (auto target = currentVisibleConsignmentViewController()) {
        dismissUnusedViewControllers(*target, backTitles, payload.lastPage);
    }
    // The three conditions exclude each other. With offset 0 and depth 3, zero or one title
    // removes screens, two match and change nothing, three push one screen, and four or more jump
    // ahead.
    if (auto target = currentVisibleConsignmentViewController()) regularMoveToViewController(*target, backTitles);
    if (auto target = currentVisibleConsignmentViewController()) fastForwardMoveToViewController(*target, backTitles);
}

void RVNRouteHandler::dismissUnusedViewControllers(ViewController& viewController,
                                                   const std::vector<std::string>& backTitles, bool lastPage) {
    const std::size_t kept = backTitles.size() + offset() + 1;
    if (kept >= depth()) return;
    if (lastPage) pushFrom(viewController, webviewPushSegue);
    const Screens screens = stack();
    // Example: kept is 2 in the stack A B C D. Normally A B remain. For a last page a screen E is
    // pushed first and, once it is on the stack, the last two, D E, remain. kept is below the
    // depth found before the push, so both ranges stay inside the stack.
    const Screens remaining = lastPage ? Screens(screens.end() - static_cast<long>(kept), screens.end())
                                       : Screens(screens.begin(), screens.begin() + static_cast<long>(kept));
    pendingStack_ = remaining;
    // The queued block owns the remaining screens but holds the navigation controller weakly, so
    // it does nothing if that controller is gone when its turn comes.
    platform::Environment::current().mainQueue().post([navigation = navigation_, remaining] {
        auto stack = navigation.lock();
        if (!stack) return;
        // A pushed screen that becomes the bottom of the tab shows the tab bar, as a root does.
        if (!remaining.empty()) remaining.front()->setHidesBottomBarWhenPushed(false);
        stack->setViewControllers(remaining, true);
    });
}

void RVNRouteHandler::regularMoveToViewController(ViewController& viewController,
                                                  const std::vector<std::string>& backTitles) {
    const std::size_t shift = offset();
    if (backTitles.size() + shift != depth()) return;
    for (std::size_t pos = 0; pos < backTitles.size(); ++pos) {
        // Just the last position pushes. With offset 0, depth 2 and two titles, position 0 gives 1
        // < 2 and names the bottom screen; position 1 gives 2 < 2, which fails, and pushes.
        if (shift + 1 + pos < depth()) {
            setBottomTitle(backTitles[pos]);
        } else {
            pushFrom(viewController, webviewPushSegue);
            fadeInWebView();
        }
    }
}

void RVNRouteHandler::fastForwardMoveToViewController(ViewController& viewController,
                                                      const std::vector<std::string>& backTitles) {
    const std::size_t shift = offset();
    if (depth() >= backTitles.size() + shift) return;
    const Screens screens = stack();
    // One segue is performed however large the gap is. The kind of stack is judged from the
    // screens as they were before the push.
    pushFrom(viewController, isProfileStack(screens) ? webviewPushSegue : doubleWebViewSegue);
    bool faded = false;
    for (std::size_t pos = 0; pos < backTitles.size(); ++pos) {
        // The depth is read again after the push, so screens the segue has already added count
        // here.
        if (shift + 1 + pos < depth()) {
            setBottomTitle(backTitles[pos]);
        } else if (!faded) {
            // Fading once gives what fading at every further position would.
            fadeInWebView();
            faded = true;
        }
    }
}

// ---- Buttons, addresses, title

std::shared_ptr<BarButtonItem> RVNRouteHandler::buttonForAction(const RVNRouteAction& action,
                                                                const std::shared_ptr<ViewController>& target) {
    using Item = RVNCustomActionBarButtonItem;
    auto perform = &RVNNavigationalWebViewController::performButtonAction;
    auto cancel = &RVNNavigationalWebViewController::cancelButtonAction;
    const auto plain = BarButtonItem::Style::plain;
    const auto done = BarButtonItem::Style::done;
    std::shared_ptr<Item> button;
    // The title is tested before the action: the cancel title leads to the cancel handler even
    // with another action, and its icon needs both to match. The cancel action under a different
    // title gets an ordinary text button.
    if (action.title == cancelTitle) {
        if (action.action == cancelAction) {
            button = Item::initWithIconImage(cancelImageName, plain, target, action.action, action.callbackEvent, cancel);
            button->setImageInsets(cancelInsets);
        } else {
            button = Item::initWithTitle(action.title, done, target, action.action, action.callbackEvent, cancel);
        }
    } else if (action.action == refreshAction) {
        button = Item::initWithIconImage(refreshImageName, plain, target, action.action, action.callbackEvent, perform);
        button->setImageInsets(refreshInsets);
    } else {
        button = Item::initWithTitle(action.title, done, target, action.action, action.callbackEvent, perform);
    }
    return button;
}

void RVNRouteHandler::updateRightSideBarBasedOnActions(const std::vector<RVNRouteAction>& actions,
                                                       const std::shared_ptr<ViewController>& viewController) {
    // Only the last item's button is shown.
    if (actions.empty() || !viewController) return;
    viewController->navigationItem().setRightBarButtonItem(buttonForAction(actions.back(), viewController), true);
}

void RVNRouteHandler::updateInterceptURLs(const std::vector<std::string>& interceptURLs, ViewController& viewController) {
    if (auto* host = dynamic_cast<RVNNavigationalWebViewController*>(&viewController)) {
        host->setInterceptURLs(interceptURLs);
    }
}

void RVNRouteHandler::updateTitle(const std::string& title, ViewController& viewController) {
    viewController.navigationItem().setTitle(title);
}
