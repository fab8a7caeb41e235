/*
 * Installs a web view factory that adds a message handler and a start-of-page script to each
 * WebKit engine it makes. The script posts reports to the handler, received() turns them into
 * JSON, and record() checks them and writes the journal entry. The recorder and its web views
 * share one Sink: the destructor clears the journal pointer in it, so a report that arrives later
 * is dropped. The pointer is read at the start of each report, which relies on everything running
 * on one thread.
 */
#include "gtk/app/PageBridgeRecorder.h"

#include <string>

#include <nlohmann/json.hpp>
#include <webkit/webkit.h>

#include "EventJournal.h"
#include "ScreenLocator.h"
#include "gtk/platform/WebKitEngine.h"
#include "platform/screen/ViewController.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewBackendFactory.h"

namespace trakko {
namespace {

using Sink = PageBridgeRecorder::Sink;

// One web view's reports: where they go and which model view received them (its WebKit view
// and this handler end with it).
struct Watched {
    // Shared with the recorder, so it can still be read after the recorder is gone.
    std::shared_ptr<Sink> sink;
    platform::WebView* webView;
};

// This name and the two kinds below are also spelled out inside the script text; a change here
// must be made there as well, or reports no longer arrive or are ignored.
constexpr const char* handlerName = "trakkoBridge";
constexpr const char* bridgeKind = "bridge";
constexpr const char* pageKind = "page";

// Wraps the bridge object when the page's bridge script assigns it to window.Jockey.
constexpr const char* watchScript = R"JS((function () {
  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers.trakkoBridge;
  if (!handler) return;
  function report(kind, id, type, payload) {
    try {
      handler.postMessage({kind: kind, id: id, type: type, payload: payload === undefined ? null : payload});
    } catch (error) {}
  }
  function watch(jockey) {
    if (!jockey || typeof jockey !== "object") return jockey;
    var trigger = jockey.trigger;
    var send = jockey.send;
    if (typeof trigger === "function") {
      jockey.trigger = function (type, id, payload) {
        report("bridge", id, type, payload);
        return trigger.apply(this, arguments);
      };
    }
    if (typeof send === "function") {
      jockey.send = function (type, payload) {
        var id = send.apply(this, arguments);
        report("page", id, type, payload === undefined ? {} : payload);
        return id;
      };
    }
    return jockey;
  }
  var current;
  Object.defineProperty(window, "Jockey", {
    configurable: true,
    enumerable: true,
    get: function () { return current; },
    set: function (value) { current = watch(value); }
  });
})();)JS";

// One report of a page: {"kind", "id", "type", "payload"}; anything else is dropped.
void record(sim::EventJournal& journal, const nlohmann::json& report, const nlohmann::json& owner) {
    if (!report.is_object()) return;
    const auto kind = report.find("kind");
    const auto id = report.find("id");
    const auto type = report.find("type");
    if (kind == report.end() || id == report.end() || type == report.end()) return;
    // The page controls these values, so their types are checked before the get calls below, which
    // would throw on a mismatch. An id of 7 passes, 7.5 or "7" does not.
    if (!kind->is_string() || !id->is_number_integer() || !type->is_string()) return;
    // A report without a payload is recorded with null.
    const nlohmann::json payload = report.value("payload", nlohmann::json());
    // Only a message going into the page carries the owner; an event sent by the page is recorded
    // without it. A report of another kind matches neither line and leaves no entry.
    if (*kind == bridgeKind) journal.bridgeEventSent(id->get<long long>(), type->get<std::string>(), payload, owner);
    if (*kind == pageKind) journal.pageEventSent(id->get<long long>(), type->get<std::string>(), payload);
}

void received(WebKitUserContentManager*, JSCValue* value, gpointer data) {
    const Watched& watched = *static_cast<Watched*>(data);
    const Sink& sink = *watched.sink;
    if (!sink.journal) return;
    // Looked up for each report, not when the view is made, since a web view is created before it
    // is placed in a screen.
    const auto owner = sim::ScreenLocator::ownerOf(*watched.webView);
    char* text = jsc_value_to_json(value, 0);
    if (!text) return;
    // With exceptions turned off, text that does not parse gives a discarded value, which record()
    // rejects because it is not an object.
    record(*sink.journal, nlohmann::json::parse(text, nullptr, false),
           owner ? nlohmann::json(owner->className()) : nlohmann::json(nullptr));
    g_free(text);
}

// GLib calls this when the signal connection is destroyed, which makes the connection the owner of
// the Watched allocated in watch().
void releaseSink(gpointer data, GClosure*) { delete static_cast<Watched*>(data); }

void watch(WebKitWebView* view, platform::WebView& webView, const std::shared_ptr<Sink>& sink) {
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
    const std::string signal = std::string("script-message-received::") + handlerName;
    // Connected before the handler is registered, so no message can arrive while nobody listens.
    // The signal's detail after "::" limits it to this handler's name.
    g_signal_connect_data(content, signal.c_str(), G_CALLBACK(&received), new Watched{sink, &webView},
                          &releaseSink, GConnectFlags(0));
    webkit_user_content_manager_register_script_message_handler(content, handlerName, nullptr);
    // Runs at document start because the setter for window.Jockey has to exist before the page's
    // own script assigns it; later, the unwrapped object would already be in place. The two null
    // lists leave the script unrestricted by address.
    WebKitUserScript* script = webkit_user_script_new(watchScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    // The content manager holds its own reference, so the local one is given up here.
    webkit_user_script_unref(script);
}

}  // namespace

PageBridgeRecorder::PageBridgeRecorder(sim::EventJournal& journal) : sink_(std::make_shared<Sink>(Sink{&journal})) {
    auto engineMaker = platform::gtk::WebKitEngine::maker();
    platform::WebViewBackendFactory::current().install(
        [engineMaker, sink = sink_](platform::WebView& webView) -> std::unique_ptr<platform::WebViewBackend> {
            auto engine = engineMaker(webView);
            // An engine of another type is returned as it is, without recording.
            if (auto* webKit = dynamic_cast<platform::gtk::WebKitEngine*>(engine.get())) watch(webKit->webKitView(), webView, sink);
            return engine;
        });
}

PageBridgeRecorder::~PageBridgeRecorder() {
    // Web views made earlier keep their handlers and scripts; from here on their reports stop at
    // the null check in received().
    sink_->journal = nullptr;
    platform::WebViewBackendFactory::current().install(platform::gtk::WebKitEngine::maker());
}

}  // namespace trakko
