// The bridge events the page sends, the ones sent to it, the bar buttons and the reload
// watchdog.
#include "web/RVNConsignmentViewController.h"

#include "web/JockeyWK.h"
#include "web/JsonObjectText.h"
#include "web/NavigationItemRefreshButton.h"
#include "web/RVNCustomActionBarButtonItem.h"
#include "web/ViewControllerWebViewNavigation.h"

namespace {

// A payload member as text; empty when it is missing.
std::string memberText(const nlohmann::json& payload, const char* key) {
    if (!payload.is_object()) return {};
    const auto found = payload.find(key);
    return found == payload.end() || found->is_null() ? std::string() : jsonObjectText(*found);
}

}  // namespace

// Registered at every appearance: the events match on type alone, so the screen that
// appeared last receives them.
void RVNConsignmentViewController::registerBridgeEvents() {
    const auto& shown = webView();
    if (!shown) return;
    auto weak = weakSelf();
    JockeyWK::onFromWKWebViewPerformAsync(scanEvent, *shown,
                                          [weak](platform::WebView&, const nlohmann::json&, JockeyWK::Complete) {
                                              if (auto screen = weak.lock()) screen->showBarcodeScanner();
                                          });
    JockeyWK::onFromWKWebViewPerformAsync(
        shareEvent, *shown, [weak](platform::WebView&, const nlohmann::json& payload, JockeyWK::Complete) {
            auto screen = weak.lock();
            if (!screen) return;
            screen->consignmentIDToBeShared_ = memberText(payload, packageIdKey);
            rvn_performSegueWithID(*screen, shareSegue);
        });
    JockeyWK::onFromWKWebViewPerformAsync(
        mapEvent, *shown, [weak](platform::WebView&, const nlohmann::json& payload, JockeyWK::Complete) {
            auto screen = weak.lock();
            if (!screen) return;
            screen->consignmentOpenOnMapID_ = memberText(payload, unitNumberKey);
            screen->countryCodeForConsignmentOpenOnMapID_ = memberText(payload, countryCodeKey);
            rvn_performSegueWithID(*screen, mapSegue);
        });
    JockeyWK::onFromWebViewPerform(reAuthenticateEvent, *shown, [weak](const nlohmann::json&) {
        if (auto screen = weak.lock()) screen->renewSession(RenewalVariant::bridge);
    });
}

void RVNConsignmentViewController::send(const std::string& type, const nlohmann::json& payload) {
    if (webView()) JockeyWK::sendWithPayloadToWebView(type, payload, *webView());
}

void RVNConsignmentViewController::performButtonAction(platform::BarButtonItem& sender) {
    auto* button = dynamic_cast<RVNCustomActionBarButtonItem*>(&sender);
    if (!button || !webView()) return;
    if (button->callbackEvent() == refreshArgument) {
        webView()->reload();
    } else if (button->argument() == refreshArgument) {
        refreshWithWatchdog(button->callbackEvent());
    } else if (!button->argument().empty()) {
        send(button->callbackEvent(), nlohmann::json::object());
    }
}

void RVNConsignmentViewController::refreshContentInWebView() { refreshWithWatchdog(refreshPackagesEvent); }

void RVNConsignmentViewController::refreshWithWatchdog(const std::string& event) {
    if (!webView()) return;
    webViewNeedsReload(true);
    auto weak = weakSelf();
    JockeyWK::sendWithPayloadToWebViewPerform(event, nlohmann::json::object(), *webView(), [weak] {
        if (auto screen = weak.lock()) screen->webViewNeedsReload(false);
    });
}

void RVNConsignmentViewController::webViewNeedsReload(bool needsReload) {
    if (!needsReload) {
        webViewReloadErrors_ = 0;
        return;
    }
    if (++webViewReloadErrors_ < unconfirmedRefreshesBeforeReload) return;
    webViewReloadErrors_ = 0;
    if (webView()) webView()->reload();
}
