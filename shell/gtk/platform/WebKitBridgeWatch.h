#pragma once

#include <functional>
#include <string>

#include <webkit/webkit.h>

namespace platform::gtk {

// Which document sent a bridge address. WebKitGTK does not say which frame started a
// navigation, so the engine refuses every "jockey" navigation it is asked about, and this
// watch reports those of the top frame's own document instead: a script in an isolated world,
// injected into the top frame only and unreachable from the page's scripts, sees the frames
// that the document itself points at a "jockey" address and posts each address with the
// document's address to a message handler of that world. A frame embedded in the page has its
// own document, which the watch never sees.
class WebKitBridgeWatch {
public:
    static constexpr const char* worldName = "trakko-bridge";
    static constexpr const char* handlerName = "trakkoBridge";
    using Report = std::function<void(const std::string& address, const std::string& documentAddress)>;

    // Installs the script and the handler into content; report runs on the main thread.
    WebKitBridgeWatch(WebKitUserContentManager* content, Report report);
    ~WebKitBridgeWatch();
    WebKitBridgeWatch(const WebKitBridgeWatch&) = delete;
    WebKitBridgeWatch& operator=(const WebKitBridgeWatch&) = delete;

    static bool isBridgeAddress(const std::string& address);

private:
    static void onMessage(WebKitUserContentManager*, JSCValue* value, gpointer self);

    WebKitUserContentManager* content_;
    Report report_;
};

}  // namespace platform::gtk
