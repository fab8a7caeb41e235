#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class WebView;
}  // namespace platform

// The bridge events a web screen handles, registered for the web view it shows at every
// appearance: the events match on type and web view, so the screen that appeared last
// receives them. Handlers never confirm the event to the page.
class RVNWebBridgeEvents {
public:
    using Handler = std::function<void(const nlohmann::json& payload)>;

    // An asynchronous handler, added to the bridge's handlers of the type.
    RVNWebBridgeEvents& onAsync(std::string event, Handler handler);
    // A plain handler, replacing the earlier handler of the type.
    RVNWebBridgeEvents& on(std::string event, Handler handler);

    void registerFor(platform::WebView& webView) const;

    // A payload member as text; empty when it is missing.
    static std::string memberText(const nlohmann::json& payload, const char* key);

private:
    struct Entry {
        std::string event;
        bool asynchronous;
        Handler handler;
    };
    std::vector<Entry> entries_;
};
