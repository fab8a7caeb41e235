/* A web-process extension that sets one header field on every request a page sends, and on
 * every request a redirect leads to, except those to one host, where the field is removed.
 * The field's name, value and the untouched host come as a "(sss)" tuple: the initialization
 * data, then the message "request-header" whenever the value changes. An empty name or value
 * adds nothing. Loaded by the web process; it must not use the application's sanitizers. */
#include <string.h>

#include <webkit/webkit-web-process-extension.h>

#define REQUEST_HEADER_MESSAGE "request-header"

static struct {
    char* name;
    char* value;
    char* untouchedHost;
} rules;

static void use_rules(GVariant* tuple) {
    if (tuple == NULL || !g_variant_is_of_type(tuple, G_VARIANT_TYPE("(sss)"))) return;
    g_free(rules.name);
    g_free(rules.value);
    g_free(rules.untouchedHost);
    g_variant_get(tuple, "(sss)", &rules.name, &rules.value, &rules.untouchedHost);
}

static gboolean is_untouched(GUri* uri) {
    const char* host = g_uri_get_host(uri);
    return rules.untouchedHost[0] != '\0' && host != NULL && g_ascii_strcasecmp(host, rules.untouchedHost) == 0;
}

/* A header value may hold no line break: it would start a field of the sender's choosing. */
static gboolean is_sendable(const char* value) { return value[0] != '\0' && strpbrk(value, "\r\n") == NULL; }

static gboolean on_send_request(WebKitWebPage* page, WebKitURIRequest* request, WebKitURIResponse* redirected,
                                gpointer data) {
    (void)page;
    (void)redirected;
    (void)data;
    if (rules.name == NULL || rules.name[0] == '\0') return FALSE;
    SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request);
    GUri* uri = g_uri_parse(webkit_uri_request_get_uri(request), G_URI_FLAGS_NONE, NULL);
    if (headers == NULL || uri == NULL) {
        if (uri) g_uri_unref(uri);
        return FALSE;
    }
    const char* scheme = g_uri_get_scheme(uri);
    const gboolean web = g_ascii_strcasecmp(scheme, "http") == 0 || g_ascii_strcasecmp(scheme, "https") == 0;
    if (web && is_untouched(uri)) {
        soup_message_headers_remove(headers, rules.name);
    } else if (web && is_sendable(rules.value)) {
        soup_message_headers_replace(headers, rules.name, rules.value);
    }
    g_uri_unref(uri);
    return FALSE;
}

static void on_page_created(WebKitWebProcessExtension* extension, WebKitWebPage* page, gpointer data) {
    (void)extension;
    (void)data;
    g_signal_connect(page, "send-request", G_CALLBACK(on_send_request), NULL);
}

static gboolean on_message(WebKitWebProcessExtension* extension, WebKitUserMessage* message, gpointer data) {
    (void)extension;
    (void)data;
    if (g_strcmp0(webkit_user_message_get_name(message), REQUEST_HEADER_MESSAGE) != 0) return FALSE;
    use_rules(webkit_user_message_get_parameters(message));
    return TRUE;
}

G_MODULE_EXPORT void webkit_web_process_extension_initialize_with_user_data(WebKitWebProcessExtension* extension,
                                                                            const GVariant* data) {
    rules.name = g_strdup("");
    rules.value = g_strdup("");
    rules.untouchedHost = g_strdup("");
    use_rules((GVariant*)data);
    g_signal_connect(extension, "page-created", G_CALLBACK(on_page_created), NULL);
    g_signal_connect(extension, "user-message-received", G_CALLBACK(on_message), NULL);
}
