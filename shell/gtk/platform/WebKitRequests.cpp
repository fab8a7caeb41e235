/*
 * Converts between WebKit's request, response and script objects and the platform's plain values.
 * Outgoing requests are built by uriRequestOf(); the other functions copy what a signal or a
 * script result delivers, so the values stay usable after the WebKit objects go. Null strings
 * become empty ones on the way.
 */
#include "gtk/platform/WebKitRequests.h"

#include <glib.h>

namespace platform::gtk {

// The caller owns the returned reference; WebKitEngine::load() adopts it.
WebKitURIRequest* uriRequestOf(const URLRequest& request) {
    WebKitURIRequest* uriRequest = webkit_uri_request_new(request.url.c_str());
    // WebKit gives no header table for a request that is not HTTP, and the fields are then
    // skipped.
    if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(uriRequest)) {
        for (const auto& field : request.headers.fields()) {
            // Append keeps repeated fields side by side, while the replace below overrides a
            // Cache-Control that the request brought along.
            soup_message_headers_append(headers, field.first.c_str(), field.second.c_str());
        }
        if (request.cachePolicy == URLRequest::CachePolicy::reloadIgnoringLocalCacheData)
            soup_message_headers_replace(headers, "Cache-Control", "no-cache");
    }
    return uriRequest;
}

HttpHeaders headersOf(SoupMessageHeaders* headers) {
    HttpHeaders result;
    if (headers == nullptr) return result;
    SoupMessageHeadersIter iter;
    soup_message_headers_iter_init(&iter, headers);
    const char* name = nullptr;
    const char* value = nullptr;
    while (soup_message_headers_iter_next(&iter, &name, &value)) result.add(name, value ? value : "");
    return result;
}

URLRequest requestOf(WebKitURIRequest* request) {
    URLRequest result;
    if (request == nullptr) return result;
    const char* uri = webkit_uri_request_get_uri(request);
    result.url = uri ? uri : "";
    const char* method = webkit_uri_request_get_http_method(request);
    // Without a method from WebKit the default of URLRequest stays.
    if (method) result.method = method;
    result.headers = headersOf(webkit_uri_request_get_http_headers(request));
    return result;
}

NavigationType navigationTypeOf(WebKitNavigationType type) {
    switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return NavigationType::linkActivated;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED: return NavigationType::formSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return NavigationType::backForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD: return NavigationType::reload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return NavigationType::formResubmitted;
    case WEBKIT_NAVIGATION_TYPE_OTHER: return NavigationType::other;
    }
    // Reached for a value outside the listed ones, which a newer library could send.
    return NavigationType::other;
}

NavigationAction navigationActionOf(WebKitNavigationAction* action, bool newWindow) {
    NavigationAction result;
    result.request = requestOf(webkit_navigation_action_get_request(action));
    result.navigationType = navigationTypeOf(webkit_navigation_action_get_navigation_type(action));
    // A new window has no frame yet, so both flags are false; otherwise both are true, also for a
    // navigation inside an embedded frame.
    result.hasTargetFrame = !newWindow;
    result.targetsMainFrame = !newWindow;
    return result;
}

NavigationResponse navigationResponseOf(WebKitResponsePolicyDecision* decision) {
    NavigationResponse result;
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
    const char* uri = webkit_uri_response_get_uri(response);
    result.url = uri ? uri : "";
    result.headers = headersOf(webkit_uri_response_get_http_headers(response));
    // Only HTTP answers carry headers; other schemes (data:, about:) have none.
    if (g_str_has_prefix(result.url.c_str(), "http")) {
        // The prefix matches "https" too; for other schemes statusCode keeps its default.
        result.statusCode = static_cast<int>(webkit_uri_response_get_status_code(response));
    }
    const char* mime = webkit_uri_response_get_mime_type(response);
    result.mimeType = mime ? mime : "";
    result.isForMainFrame = webkit_response_policy_decision_is_main_frame_main_resource(decision);
    return result;
}

// Goes through JSON text: a script result of 1 + 1 becomes "2" and parses to the number 2.
// Undefined, functions and values without a JSON form give null.
nlohmann::json jsonOfValue(JSCValue* value) {
    if (value == nullptr || jsc_value_is_undefined(value) || jsc_value_is_function(value)) return nullptr;
    char* text = jsc_value_to_json(value, 0);
    if (text == nullptr) return nullptr;
    // With exceptions off, bad text gives a discarded value, turned into null below, and the text
    // is freed either way.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    g_free(text);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

}  // namespace platform::gtk
