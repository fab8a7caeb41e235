/*
 * Ties one web view to a new route handler and reload watchdog, so all three parts of a tab work
 * on the same page.
 */
#include "web/RVNWebTab.h"

#include "web/RVNNavigationContext.h"
#include "platform/web/WebView.h"

std::shared_ptr<RVNWebTab> RVNWebTab::create(std::shared_ptr<platform::WebView> webView) {
    auto tab = std::make_shared<RVNWebTab>();
    tab->routeHandler_ = RVNRouteHandler::initWithWebView(webView);
    tab->routeHandler_->listenForRoute();
    tab->watchdog_ = std::make_shared<RVNReloadWatchdog>(webView);
    // Moved last, because the route handler and watchdog above are still given the same pointer.
    tab->webView_ = std::move(webView);
    return tab;
}

void RVNWebTab::keepFirstScreen(std::shared_ptr<platform::ViewController> firstScreen) {
    RVNNavigationContext::shared().keepTabScreen(std::move(firstScreen));
}
