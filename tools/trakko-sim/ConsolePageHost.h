#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BridgeScript.h"
#include "platform/web/PageHost.h"

namespace platform {
class WebView;
}

namespace sim {

class EventJournal;

// The page side of one headless web view in the console, played the way the sandbox's
// pages behave: native messages (Jockey.trigger) are recorded in the journal and stay
// pending until the script confirms them; "navigator.userAgent" gives the web view's user
// agent and other scripts give null; a loaded sandbox page sends what it sends on load
// (SandboxPageScript). Events the page sends go out as the page's script library sends
// them: by navigating a sub-frame to a "jockey://" address, numbered 0, 1, 2 ... per page.
class ConsolePageHost : public platform::PageHost {
public:
    ConsolePageHost(platform::WebView& webView, EventJournal& journal);

    void evaluate(platform::WebView& webView, const std::string& script, ScriptResult done) override;
    void documentLoaded(platform::WebView& webView, const platform::LoadedDocument& document) override;

    platform::WebView& webView() const { return webView_; }

    // The page sends a bridge event; answers its identifier.
    long long sendEvent(const std::string& type, const nlohmann::json& payload);
    // The page confirms its pending native messages: all of them, or the one with the
    // identifier. Answers how many it confirmed.
    std::size_t confirm(std::optional<long long> id);
    const std::vector<BridgeTrigger>& pending() const { return pending_; }

private:
    void navigateFrame(const std::string& url);

    platform::WebView& webView_;
    EventJournal& journal_;
    long long nextEventId_ = 0;
    std::vector<BridgeTrigger> pending_;
    // The shown page's title for the application, which the intercepted pages read.
    std::optional<std::string> appTitle_;
};

}  // namespace sim
