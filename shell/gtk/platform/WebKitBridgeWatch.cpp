/*
 * Injects a script that observes iframes in the top document and carries what it finds back to
 * native code as a script message. The constructor adds the script and registers the handler in
 * the same isolated world; a message then reaches onMessage(), which unpacks it with memberOf(),
 * checks it again and calls the report. The destructor undoes the signal and the handler, and a
 * reference to the content manager is held in between.
 */
#include "gtk/platform/WebKitBridgeWatch.h"

#include <glib.h>

namespace platform::gtk {
namespace {

// Watches the top document for frames whose address is a bridge address, as they are added
// or pointed there, and posts each once per assignment.
constexpr const char* watchScript = R"JS((function () {
  "use strict";
  var handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.trakkoBridge;
  if (!handler) return;
  function report(frame) {
    var address = frame.getAttribute("src") || "";
    if (address.slice(0, 7).toLowerCase() !== "jockey:") return;
    handler.postMessage({ "address": address, "document": document.location.href });
  }
  function visit(node) {
    if (node.nodeType !== 1) return;
    if (node.localName === "iframe") report(node);
    var frames = node.getElementsByTagName ? node.getElementsByTagName("iframe") : [];
    for (var i = 0; i < frames.length; ++i) report(frames[i]);
  }
  new MutationObserver(function (changes) {
    changes.forEach(function (change) {
      if (change.type === "attributes") {
        if (change.target.localName === "iframe") report(change.target);
        return;
      }
      change.addedNodes.forEach(visit);
    });
  }).observe(document, { "childList": true, "subtree": true, "attributes": true, "attributeFilter": ["src"] });
})();)JS";

// Gives an empty string for a non-object, a missing member or one that is not a string, so
// onMessage() can drop malformed messages with plain emptiness tests.
std::string memberOf(JSCValue* value, const char* name) {
    if (!jsc_value_is_object(value)) return {};
    JSCValue* member = jsc_value_object_get_property(value, name);
    std::string text;
    if (member != nullptr && jsc_value_is_string(member)) {
        char* chars = jsc_value_to_string(member);
        text = chars ? chars : "";
        g_free(chars);
    }
    if (member != nullptr) g_object_unref(member);
    return text;
}

}  // namespace

WebKitBridgeWatch::WebKitBridgeWatch(WebKitUserContentManager* content, Report report)
    : content_(WEBKIT_USER_CONTENT_MANAGER(g_object_ref(content))), report_(std::move(report)) {
    // Starting at document start puts the observer in place before the parser adds the page's
    // frames.
    WebKitUserScript* script = webkit_user_script_new_for_world(
        watchScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, worldName,
        nullptr, nullptr);
    webkit_user_content_manager_add_script(content_, script);
    webkit_user_script_unref(script);
    webkit_user_content_manager_register_script_message_handler(content_, handlerName, worldName);
    // The detail after "::" repeats handlerName, and the script spells the same name, so all three
    // must change together.
    g_signal_connect(content_, "script-message-received::trakkoBridge", G_CALLBACK(&WebKitBridgeWatch::onMessage),
                     this);
}

WebKitBridgeWatch::~WebKitBridgeWatch() {
    g_signal_handlers_disconnect_by_data(content_, this);
    webkit_user_content_manager_unregister_script_message_handler(content_, handlerName, worldName);
    g_object_unref(content_);
}

bool WebKitBridgeWatch::isBridgeAddress(const std::string& address) {
    // Compares seven characters, colon included and ASCII case ignored: "JOCKEY:x" matches,
    // "jockey" without a colon does not.
    return g_ascii_strncasecmp(address.c_str(), "jockey:", 7) == 0;
}

void WebKitBridgeWatch::onMessage(WebKitUserContentManager*, JSCValue* value, gpointer self) {
    auto* watch = static_cast<WebKitBridgeWatch*>(self);
    const std::string address = memberOf(value, "address");
    const std::string document = memberOf(value, "document");
    if (isBridgeAddress(address) && !document.empty() && watch->report_) watch->report_(address, document);
}

}  // namespace platform::gtk
