#pragma once

#include <string>

#include "platform/screen/NavigationItem.h"
#include "platform/screen/View.h"
#include "platform/screen/ViewController.h"
#include "platform/web/WebView.h"

// What every screen offers to show the one shared web view as a stack of native screens:
// screenshots that cover a screen while its web view is elsewhere, going back in the page's
// own history when the user pops a screen, and the shared back buttons.

inline constexpr const char* navigateUpEvent = "navigate-up";
inline constexpr const char* backImageName = "back";
inline constexpr const char* backHighlightedImageName = "back-enabled";

// From a web screen's viewWillDisappear outside an interactive swipe: when the screen has
// been taken off its stack, tells the page to go back ("navigate-up") and covers the screen
// with a "hide" screenshot. A screen that is only covered does nothing.
void rvn_navigateUpWK(platform::ViewController& screen, platform::WebView& webView);

// Adds a "show" screenshot as the view's topmost subview.
void rvn_takeScreenShotAndAdditToView(platform::View& view);
void rvn_removeShowScreenshot(platform::View& view);
void rvn_removeHideScreenshot(platform::View& view);
// Removes every direct subview with the tag: on the oldest phone family it fades out over
// 0.3 s after 0.4 s first; elsewhere it goes at once.
void removeScreenshotFromView(platform::View& view, int withTag);

// Logs the call and performs the segue with the screen as sender.
bool rvn_performSegueWithID(platform::ViewController& screen, const std::string& segueID);

// Pushed screens show the back arrow without a title.
void rvn_setDefaultBackButton(platform::ViewController& screen);
// The back button of a screen pushed inside a presented stack: pops the screen.
void rvn_setBackButtonForViewPushedFromModalViewController(platform::ViewController& screen);
void rvn_fixBackButtonForNavigationItem(platform::ViewController& screen, platform::NavigationItem& navigationItem);
// The back button of a payment page: calls the screen's doGoBack (RVNGoBackHandler).
void rvn_setBackButtonForPaymentPage(platform::ViewController& screen);
void rvn_backButtonForPaymentPageNavigationItem(platform::ViewController& screen);

// Pops the screen's stack, animated; a screen that is an RVNViewPoppedObserver hears of it on
// the next turn of the main queue.
void rvn_popViewController(platform::ViewController& screen);
