/*
 * Builds the web view a tab shows, with its viewport script, process pool and user agent, and
 * offers the user agent and loaded-page viewport steps on their own.
 */
#include "web/RVNTabWebView.h"

#include <algorithm>

#include "app/KDVAppDelegate.h"
#include "platform/Environment.h"
#include "platform/Screen.h"
#include "platform/web/WebView.h"
#include "web/WebViewUserAgent.h"

namespace RVNTabWebView {
namespace {

constexpr double initialWidth = 320;
constexpr double fallbackScreenLongerSide = 568;

// Takes the longer side so the height is the same in either orientation: a 375 by 667 screen gives
// 667 upright or turned. Without a main screen it is 568.
double screenLongerSide() {
    const platform::Screen* screen = platform::Environment::current().mainScreen();
    if (!screen) return fallbackScreenLongerSide;
    return std::max(screen->bounds().width, screen->bounds().height);
}

}  // namespace

std::shared_ptr<platform::WebView> create() {
    // Must be complete before the web view is made, because it is moved into it.
    platform::WebViewConfiguration configuration;
    configuration.userScripts.push_back({viewportUserScript, platform::UserScript::InjectionTime::atDocumentEnd, true});
    configuration.processPool = KDVAppDelegate::sharedProcessPool();
    auto made = std::make_shared<platform::WebView>(std::move(configuration),
                                                    platform::Rect{0, 0, initialWidth, screenLongerSide()});
    made->setTranslatesAutoresizingMaskIntoConstraints(false);
    rvn_applyTrakkoUserAgent(*made);
    return made;
}

void composeUserAgent() {
    auto scratch = std::make_shared<platform::WebView>();
    rvn_setTrakkoUserAgent(*scratch);
}

// Appends a further meta element on each call; it does not edit the one the user script added.
void applyLoadedPageViewport(platform::WebView& webView) { webView.evaluateJavaScript(viewportScript); }

}  // namespace RVNTabWebView
