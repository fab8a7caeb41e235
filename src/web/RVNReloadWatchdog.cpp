/*
 * Counts the refresh requests a page has not confirmed; one confirmation, even a late one, sets
 * the count back to zero.
 */
#include "web/RVNReloadWatchdog.h"

#include "platform/web/WebView.h"
#include "web/JockeyWK.h"

void RVNReloadWatchdog::refreshWithEvent(const std::string& event) {
    auto webView = webView_.lock();
    if (!webView) return;
    // Counted before sending, so a confirmation that comes at once still ends at zero.
    webViewNeedsReload(true);
    JockeyWK::sendWithPayloadToWebViewPerform(event, nlohmann::json::object(), *webView,
                                              [weak = weak_from_this()] {
                                                  if (auto watchdog = weak.lock()) watchdog->webViewNeedsReload(false);
                                              });
}

void RVNReloadWatchdog::webViewNeedsReload(bool needsReload) {
    if (!needsReload) {
        webViewReloadErrors_ = 0;
        return;
    }
    // Requests one and two stop here with counts 1 and 2; the third makes 3, clears the count and
    // reloads, and its event is still sent afterwards.
    if (++webViewReloadErrors_ < unconfirmedRequestsBeforeReload) return;
    webViewReloadErrors_ = 0;
    if (auto webView = webView_.lock()) webView->reload();
}
