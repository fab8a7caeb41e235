// The bridge events the page sends, and the tab's reload watchdog under the screen's names.
#include "web/RVNConsignmentViewController.h"

#include "web/ViewControllerWebViewNavigation.h"

// Registered for the web view at every appearance, so the screen that
// appeared last receives them.
RVNWebBridgeEvents RVNConsignmentViewController::makeBridgeEvents() {
    // The handlers keep a weak pointer because this screen stores the returned events in
    // bridgeEvents_; a strong one would let the screen keep itself alive.
    auto weak = weakSelf();
    RVNWebBridgeEvents events;
    events.onAsync(scanEvent, [weak](const nlohmann::json&) {
        if (auto screen = weak.lock()) screen->showBarcodeScanner();
    });
    events.onAsync(shareEvent, [weak](const nlohmann::json& payload) {
        auto screen = weak.lock();
        if (!screen) return;
        // The id is stored before the segue starts, because prepareForSegue reads it from the
        // member to fill the share screen.
        screen->consignmentIDToBeShared_ = RVNWebBridgeEvents::memberText(payload, packageIdKey);
        rvn_performSegueWithID(*screen, shareSegue);
    });
    events.onAsync(mapEvent, [weak](const nlohmann::json& payload) {
        auto screen = weak.lock();
        if (!screen) return;
        // Both values must be in place before the segue, as prepareForSegue hands them to the map
        // together.
        screen->consignmentOpenOnMapID_ = RVNWebBridgeEvents::memberText(payload, unitNumberKey);
        screen->countryCodeForConsignmentOpenOnMapID_ = RVNWebBridgeEvents::memberText(payload, countryCodeKey);
        rvn_performSegueWithID(*screen, mapSegue);
    });
    events.on(reAuthenticateEvent, [weak](const nlohmann::json&) {
        auto screen = weak.lock();
        // A vanished screen and a screen without a login flow both end as a null flow, and the
        // request is then ignored.
        auto flow = screen ? screen->loginFlow() : nullptr;
        if (flow) flow->renewSession(RVNLoginFlow::RenewalVariant::bridge);
    });
    return events;
}

void RVNConsignmentViewController::refreshContentInWebView() { refreshWithWatchdog(refreshPackagesEvent); }

void RVNConsignmentViewController::webViewNeedsReload(bool needsReload) {
    if (webTab()) webTab()->watchdog().webViewNeedsReload(needsReload);
}

int RVNConsignmentViewController::webViewReloadErrors() const {
    // Before the web tab exists there is no watchdog, and the count reads as 0.
    return webTab() ? webTab()->watchdog().webViewReloadErrors() : 0;
}

std::shared_ptr<RVNRouteHandler> RVNConsignmentViewController::routeHandler() const {
    return webTab() ? webTab()->routeHandler() : nullptr;
}
