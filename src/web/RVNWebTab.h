#pragma once

#include <memory>

#include "web/RVNReloadWatchdog.h"
#include "web/RVNRouteHandler.h"

namespace platform {
class ViewController;
class WebView;
}  // namespace platform

// What the screens of one web tab share: the tab's one web view, the route handler that
// follows its page and the reload watchdog. The tab's first screen makes it; the segues hand
// it to every screen they push, with the web view.
class RVNWebTab {
public:
    // The route handler listens at once.
    static std::shared_ptr<RVNWebTab> create(std::shared_ptr<platform::WebView> webView);

    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    const std::shared_ptr<RVNRouteHandler>& routeHandler() const { return routeHandler_; }
    RVNReloadWatchdog& watchdog() const { return *watchdog_; }

    // The tab's first screen lives as long as the tab, also when a page's "route" leaves it
    // out of the stack, since it owns what outlives the stack (subscriptions, login flow).
    static void keepFirstScreen(std::shared_ptr<platform::ViewController> firstScreen);

private:
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<RVNRouteHandler> routeHandler_;
    std::shared_ptr<RVNReloadWatchdog> watchdog_;
};
