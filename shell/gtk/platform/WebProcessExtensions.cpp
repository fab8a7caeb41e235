/*
 * Gives WebKit's web processes the interceptor's header rules by two routes that share one packed
 * value: as initialization data when a process is about to start, and as a user message to those
 * already running. The signal handler has to be connected before the first web process starts,
 * because WebKit emits the signal just ahead of a launch.
 */
#include "gtk/platform/WebProcessExtensions.h"

#include <string>

#include <webkit/webkit.h>

#include "BuildPaths.h"
#include "gtk/platform/ModuleFolder.h"
#include "platform/net/RequestInterception.h"

namespace platform::gtk {
namespace {

// "(sss)": the field's name, its value and the host that never gets it; empty without one.
GVariant* currentRules() {
    std::string name;
    std::string value;
    std::string untouchedHost;
    if (const auto interceptor = RequestInterception::current()) {
        const auto& rules = interceptor->rules();
        name = rules.headerName;
        // An unset value function and one that returns no value both end as the empty string.
        value = rules.headerValue ? rules.headerValue().value_or("") : "";
        untouchedHost = rules.untouchedHost;
    }
    // The strings are copied into the variant, so the locals may go. Its floating reference is
    // taken over by the WebKit call that receives it.
    return g_variant_new("(sss)", name.c_str(), value.c_str(), untouchedHost.c_str());
}

void initialize(WebKitWebContext* context, gpointer) {
    webkit_web_context_set_web_process_extensions_directory(context, WebProcessExtensions::directory().c_str());
    webkit_web_context_set_web_process_extensions_initialization_user_data(context, currentRules());
}

}  // namespace

void WebProcessExtensions::prepare() {
    static bool connected = false;
    // A second connection would run the handler twice for each launch.
    if (connected) return;
    connected = true;
    g_signal_connect(webkit_web_context_get_default(), "initialize-web-process-extensions", G_CALLBACK(initialize),
                     nullptr);
}

void WebProcessExtensions::sendCurrentRules() {
    WebKitUserMessage* message = webkit_user_message_new(requestHeaderMessage, currentRules());
    webkit_web_context_send_message_to_all_extensions(webkit_web_context_get_default(), message);
}

std::filesystem::path WebProcessExtensions::directory() {
    constexpr ModuleFolder folder{TRAKKO_WEB_EXTENSIONS_SUBDIR, TRAKKO_INSTALLED_WEB_EXTENSIONS_DIR,
                                  TRAKKO_WEB_EXTENSIONS_BUILD_DIR};
    return folder.holding(WebProcessExtensions::moduleName);
}

}  // namespace platform::gtk
