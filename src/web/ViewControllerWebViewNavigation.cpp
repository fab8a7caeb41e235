/*
 * Lets native screens stand for steps in the history of one shared web view. When a screen leaves
 * its stack, the page is told to go back and a picture covers the screen; other pictures are added
 * and removed by tag as the web view moves. The back buttons hold their screen weakly and either
 * pop it or ask it to go back itself. Screens must be owned by a shared pointer, since several
 * functions here call shared_from_this.
 */
#include "web/ViewControllerWebViewNavigation.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/Environment.h"
#include "platform/screen/Animator.h"
#include "platform/screen/Button.h"
#include "platform/screen/NavigationController.h"
#include "services/DebugLog.h"
#include "web/DeviceFamily.h"
#include "web/JockeyWK.h"
#include "web/RVNGoBackHandler.h"
#include "web/RVNViewPoppedObserver.h"
#include "web/ViewScreenshot.h"

using platform::BarButtonItem;
using platform::Button;
using platform::View;
using platform::ViewController;

namespace {

constexpr double slowFadeDelay = 0.4;
constexpr double slowFadeDuration = 0.3;
constexpr double backButtonSize = 20;
// Negative widths pull the button toward the edge of the bar.
constexpr double modalBackSpace = -10;
constexpr double paymentBackSpace = -8;

// A screen without a navigation stack counts as being in it, so rvn_navigateUpWK sends nothing for
// it. Otherwise the screen is compared by address with the stack's current list.
bool isInItsStack(ViewController& screen) {
    const auto stack = screen.navigationController();
    if (!stack) return true;
    const auto& screens = stack->viewControllers();
    return std::any_of(screens.begin(), screens.end(), [&screen](const auto& each) { return each.get() == &screen; });
}

// The button belongs to the screen's navigation item, so a strong pointer in its action would keep
// the screen alive in a cycle.
std::weak_ptr<ViewController> weakOf(ViewController& screen) { return screen.shared_from_this(); }

// A 20 × 20 button with the back images, calling the step, as the item's left bar buttons
// after a fixed space of the given width.
void setBackButton(platform::NavigationItem& item, double spaceWidth, std::function<void()> step) {
    auto button = std::make_shared<Button>(platform::Rect{0, 0, backButtonSize, backButtonSize});
    button->setBackgroundImage(platform::Image::named(backImageName), Button::State::normal);
    button->setBackgroundImage(platform::Image::named(backHighlightedImageName), Button::State::highlighted);
    button->addAction([step = std::move(step)](Button&) { step(); });
    auto barItem = BarButtonItem::withCustomView(button);
    item.setLeftBarButtonItem(barItem);
    item.setLeftBarButtonItems({BarButtonItem::fixedSpace(spaceWidth), barItem}, false);
}

}  // namespace

void rvn_navigateUpWK(ViewController& screen, platform::WebView& webView) {
    RVN_DLOG("viewWillDisappear navigationItemTitle: %@ ", screen.navigationItem().title());
    // A screen covered by a push is still in the list and stops here; only one taken out of it
    // goes on to move the page back.
    if (isInItsStack(screen)) return;
    JockeyWK::sendWithPayloadToWebView(navigateUpEvent, nlohmann::json::object(), webView);
    addScreenshotToView(*screen.view(), ScreenshotTag::hide);
}

void rvn_takeScreenShotAndAdditToView(View& view) {
    RVN_DLOG("rvn_takeScreenShotAndAdditToView");
    addScreenshotToView(view, ScreenshotTag::show);
}

void rvn_removeShowScreenshot(View& view) { removeScreenshotFromView(view, ScreenshotTag::show); }

void rvn_removeHideScreenshot(View& view) { removeScreenshotFromView(view, ScreenshotTag::hide); }

void removeScreenshotFromView(View& view, int withTag) {
    const bool fadeSlowly = DeviceFamily::isIPhone3Family();
    // A copy of the list, because removing a subview changes the view's own list during the loop.
    const auto subviews = view.subviews();
    for (const auto& subview : subviews) {
        if (subview->tag() != withTag) continue;
        if (!fadeSlowly) {
            subview->removeFromSuperview();
            continue;
        }
        // Both closures hold the subview, which stays in the view until the fade ends, 0.4 + 0.3 =
        // 0.7 s after the call.
        View::animateWithDuration(slowFadeDuration, slowFadeDelay, platform::animationOptionsNone,
                                  [subview] { subview->setAlpha(0); },
                                  [subview](bool) { subview->removeFromSuperview(); });
    }
}

bool rvn_performSegueWithID(ViewController& screen, const std::string& segueID) {
    RVN_DLOG("rvn_performSegueWithID %@", segueID);
    return screen.performSegueWithIdentifier(segueID, screen.shared_from_this());
}

void rvn_setDefaultBackButton(ViewController& screen) {
    // The title is a single space, not empty.
    screen.navigationItem().setBackBarButtonItem(BarButtonItem::withTitle(" ", BarButtonItem::Style::plain));
}

void rvn_setBackButtonForViewPushedFromModalViewController(ViewController& screen) {
    rvn_fixBackButtonForNavigationItem(screen, screen.navigationItem());
}

void rvn_fixBackButtonForNavigationItem(ViewController& screen, platform::NavigationItem& navigationItem) {
    setBackButton(navigationItem, modalBackSpace, [weak = weakOf(screen)] {
        // The locked pointer keeps the screen alive through the pop, after which
        // rvn_popViewController still uses it.
        if (auto shown = weak.lock()) rvn_popViewController(*shown);
    });
}

void rvn_setBackButtonForPaymentPage(ViewController& screen) { rvn_backButtonForPaymentPageNavigationItem(screen); }

void rvn_backButtonForPaymentPageNavigationItem(ViewController& screen) {
    setBackButton(screen.navigationItem(), paymentBackSpace, [weak = weakOf(screen)] {
        auto shown = weak.lock();
        // The cast gives null both for a screen that is gone and for one without the role, so the
        // button then does nothing.
        if (auto* handler = dynamic_cast<RVNGoBackHandler*>(shown.get())) handler->doGoBack();
    });
}

// Pops whatever is on top of the stack, so the screen should be the top one when this is called.
// An observer without a stack is still notified.
void rvn_popViewController(ViewController& screen) {
    if (const auto stack = screen.navigationController()) stack->popViewControllerAnimated(true);
    if (dynamic_cast<RVNViewPoppedObserver*>(&screen) == nullptr) return;
    // Posted with a weak pointer, so a screen freed by the pop is not called and waiting for the
    // turn does not prolong its life.
    platform::Environment::current().mainQueue().post([weak = weakOf(screen)] {
        auto popped = weak.lock();
        if (auto* observer = dynamic_cast<RVNViewPoppedObserver*>(popped.get())) observer->rvn_viewPopped();
    });
}
