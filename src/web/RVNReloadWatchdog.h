#pragma once

#include <memory>
#include <string>

namespace platform {
class WebView;
}  // namespace platform

// Asks a page to refresh itself and reloads the page when it stops answering: every request
// goes out with a completion, and the third request in a row that the page leaves
// unconfirmed reloads the web view. One watchdog per tab, shared by the tab's screens.
class RVNReloadWatchdog : public std::enable_shared_from_this<RVNReloadWatchdog> {
public:
    static constexpr int unconfirmedRequestsBeforeReload = 3;

    explicit RVNReloadWatchdog(std::weak_ptr<platform::WebView> webView) : webView_(std::move(webView)) {}

    // Sends the event with an empty payload, counting it until the page confirms it.
    void refreshWithEvent(const std::string& event);
    // true: one more unconfirmed request (the third reloads and starts again); false: confirmed.
    void webViewNeedsReload(bool needsReload);
    int webViewReloadErrors() const { return webViewReloadErrors_; }

private:
    std::weak_ptr<platform::WebView> webView_;
    int webViewReloadErrors_ = 0;
};
