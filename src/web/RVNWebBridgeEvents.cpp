/*
 * Collects event handlers in a list through chained calls; nothing reaches the bridge until
 * registerFor walks the list for a given web view. It can be repeated for another web view, since
 * the entries stay.
 */
#include "web/RVNWebBridgeEvents.h"

#include "web/JockeyWK.h"
#include "web/JsonObjectText.h"

RVNWebBridgeEvents& RVNWebBridgeEvents::onAsync(std::string event, Handler handler) {
    entries_.push_back({std::move(event), true, std::move(handler)});
    return *this;
}

RVNWebBridgeEvents& RVNWebBridgeEvents::on(std::string event, Handler handler) {
    entries_.push_back({std::move(event), false, std::move(handler)});
    return *this;
}

void RVNWebBridgeEvents::registerFor(platform::WebView& webView) const {
    // Goes in the order of adding, so of two plain handlers for one event the later one stays.
    for (const Entry& entry : entries_) {
        if (entry.asynchronous) {
            JockeyWK::onFromWKWebViewPerformAsync(
                entry.event, webView,
                [handler = entry.handler](platform::WebView&, const nlohmann::json& payload, JockeyWK::Complete) {
                    handler(payload);
                });
        } else {
            JockeyWK::onFromWebViewPerform(entry.event, webView, entry.handler);
        }
    }
}

// Missing, null and non-object cases all give an empty string, so a caller cannot tell them apart.
std::string RVNWebBridgeEvents::memberText(const nlohmann::json& payload, const char* key) {
    if (!payload.is_object()) return {};
    const auto found = payload.find(key);
    return found == payload.end() || found->is_null() ? std::string() : jsonObjectText(*found);
}
