#pragma once

#include <nlohmann/json.hpp>
#include <webkit/webkit.h>

#include "platform/web/Navigation.h"
#include "platform/web/URLRequest.h"

namespace platform::gtk {

// Translations between the platform's requests, actions and responses and WebKitGTK's.
// A new WebKitURIRequest for the request (release it with g_object_unref); its header fields
// go along (WebKitGTK loads a main-frame request with GET).
WebKitURIRequest* uriRequestOf(const URLRequest& request);
URLRequest requestOf(WebKitURIRequest* request);
HttpHeaders headersOf(SoupMessageHeaders* headers);
NavigationType navigationTypeOf(WebKitNavigationType type);
// WebKitGTK does not say which frame an action targets: a new window has no target frame,
// every other action is taken as one for the main frame.
NavigationAction navigationActionOf(WebKitNavigationAction* action, bool newWindow);
NavigationResponse navigationResponseOf(WebKitResponsePolicyDecision* decision);
// The script value as JSON; null for undefined, functions and values JSON cannot hold.
nlohmann::json jsonOfValue(JSCValue* value);

}  // namespace platform::gtk
