#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/web/Navigation.h"
#include "platform/web/WebView.h"
#include "web/JockeyTrustedHosts.h"

// The message bridge between the hosted pages and native code. A page sends an event by
// navigating a frame to "jockey://event/<id>?<JSON envelope>" and confirms a native message
// with "jockey://callback/<id>"; native code sends by evaluating "Jockey.trigger(...)" and
// confirms a page's event with "Jockey.triggerCallback(...)". One shared instance per
// environment; main thread only.
//
// Only the carrier's documents may speak: a bridge address is handled only when the main
// frame's document sent it and that document's origin is trusted; any other is cancelled and
// dropped.
class JockeyWK {
public:
    using Complete = std::function<void()>;
    // Done when it returns.
    using PlainHandler = std::function<void(const nlohmann::json& payload)>;
    // Done when it calls complete; the web view is the one that sent the event.
    using AsyncHandler = std::function<void(platform::WebView& webView, const nlohmann::json& payload, Complete complete)>;

    static constexpr const char* scheme = "jockey";
    static constexpr const char* eventHost = "event";
    static constexpr const char* callbackHost = "callback";
    static constexpr const char* triggerFormat = "Jockey.trigger(\"%@\", %li, %@);";
    static constexpr const char* triggerCallbackFormat = "Jockey.triggerCallback(\"%@\");";
    static constexpr const char* offKeyFormat = "%@-%p";
    // Envelopes nested deeper than this are not accepted.
    static constexpr int maximumEnvelopeDepth = 64;

    explicit JockeyWK(JockeyTrustedHosts trustedHosts);

    // The current environment's bridge, created on first use with the build settings' hosts.
    static JockeyWK& shared();

    // ---- Registration on the shared instance.
    // Appends to the type's list.
    static void onPerform(const std::string& type, PlainHandler handler);
    static void onPerformAsync(const std::string& type, AsyncHandler handler);
    // Replaces the type's list with this one handler (for every page: events match on type).
    static void onFromWebViewPerform(const std::string& type, platform::WebView& webView, PlainHandler handler);
    static void onFromWKWebViewPerformAsync(const std::string& type, platform::WebView& webView, AsyncHandler handler);
    // Removes the entry stored under "<type>-<web view>", which no registration uses.
    static void off(const std::string& type, platform::WebView& fromWebView);

    // ---- Sending to a page; the completion runs when the page confirms.
    static void sendWithPayloadToWebView(const std::string& type, const nlohmann::json& payload,
                                         platform::WebView& webView);
    static void sendWithPayloadToWebViewPerform(const std::string& type, const nlohmann::json& payload,
                                                platform::WebView& webView, Complete completion);

    // ---- Receiving: false for a bridge address (handled here; the navigation must be
    // cancelled), true for any other address.
    static bool webView(platform::WebView& webView, const std::string& withUrl);
    // The same for a navigation whose sending document the engine names (none: refused).
    static bool webView(platform::WebView& webView, const platform::NavigationAction& action);

    // ---- Internal steps.
    // What follows the host check: handles the bridge address as sent by a trusted page.
    bool handleBridgeURL(platform::WebView& webView, const std::string& url);
    void triggerEventFromWebView(platform::WebView& webView, const nlohmann::json& withData);
    void triggerCallbackForMessage(long long message);
    void triggerCallbackOnWebView(platform::WebView& webView, const std::string& forMessage);

    // ---- State.
    long messageCount() const { return messageCount_; }
    std::size_t listenerCount(const std::string& type) const;
    bool hasListenerList(const std::string& key) const { return listeners_.count(key) > 0; }
    std::size_t pendingCallbackCount() const { return callbacks_.size(); }
    bool hasCallback(long long message) const;
    const JockeyTrustedHosts& trustedHosts() const { return trustedHosts_; }

    // The payload's JSON text as it goes into the trigger script (pretty-printed).
    static std::string payloadText(const nlohmann::json& payload);
    // The text as the body of a double-quoted script string.
    static std::string scriptStringBody(const std::string& text);
    // The envelope of an event address's query, or null when it is not JSON.
    static nlohmann::json envelopeOfQuery(const std::string& query);
    // The message identifier of a callback address's path, when it is a decimal integer.
    static std::optional<long long> messageOfPath(const std::string& path);

private:
    using Handlers = std::vector<AsyncHandler>;

    bool receive(platform::WebView& webView, const platform::NavigationAction& action);
    void append(const std::string& type, AsyncHandler handler);
    void replace(const std::string& type, AsyncHandler handler);
    void send(const std::string& type, const nlohmann::json& payload, platform::WebView& webView, Complete completion);
    static AsyncHandler wrap(PlainHandler handler);

    JockeyTrustedHosts trustedHosts_;
    long messageCount_ = 0;
    std::map<std::string, std::shared_ptr<const Handlers>> listeners_;
    std::map<std::string, Complete> callbacks_;
};
