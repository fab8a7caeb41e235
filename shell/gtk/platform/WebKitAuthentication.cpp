/*
 * Turns a web view's "authenticate" signal into a decision: left to WebKit, continued with or
 * without a credential, or cancelled. The handler stays connected for this object's lifetime and
 * passes the request to answer(), which looks up a credential by the view's address and counts
 * consecutive retries to know when to give up.
 */
#include "gtk/platform/WebKitAuthentication.h"

#include "platform/net/RequestInterception.h"

namespace platform::gtk {

WebKitAuthentication::WebKitAuthentication(WebKitWebView* view) : view_(view) {
    g_signal_connect(view_, "authenticate", G_CALLBACK(&WebKitAuthentication::onAuthenticate), this);
}

WebKitAuthentication::~WebKitAuthentication() {
    // Matches function and data, so other handlers on the view stay connected. No reference to
    // view_ is held, so the view must outlive this object.
    g_signal_handlers_disconnect_by_func(view_, reinterpret_cast<gpointer>(&WebKitAuthentication::onAuthenticate), this);
}

gboolean WebKitAuthentication::onAuthenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer self) {
    return static_cast<WebKitAuthentication*>(self)->answer(request) ? TRUE : FALSE;
}

bool WebKitAuthentication::answer(WebKitAuthenticationRequest* request) {
    const auto interceptor = RequestInterception::current();
    if (!interceptor || webkit_authentication_request_is_for_proxy(request)) return false;
    if (webkit_authentication_request_get_scheme(request) != WEBKIT_AUTHENTICATION_SCHEME_HTTP_BASIC) return false;
    // A first challenge sets 0 and each retry adds one, so three challenges in a row count 0, 1,
    // 2.
    refusedAnswers_ = webkit_authentication_request_is_retry(request) ? refusedAnswers_ + 1 : 0;
    const char* address = webkit_web_view_get_uri(view_);
    const auto credential = interceptor->credentialFor(address ? address : "");
    if (!credential) {
        webkit_authentication_request_authenticate(request, nullptr);
        return true;
    }
    if (RequestInterceptor::stepAfter(refusedAnswers_) == RequestInterceptor::ChallengeStep::cancel) {
        webkit_authentication_request_cancel(request);
        return true;
    }
    webkit_authentication_request_set_can_save_credentials(request, FALSE);
    WebKitCredential* answer = webkit_credential_new(credential->user.c_str(), credential->password.c_str(),
                                                     WEBKIT_CREDENTIAL_PERSISTENCE_NONE);
    webkit_authentication_request_authenticate(request, answer);
    webkit_credential_free(answer);
    return true;
}

}  // namespace platform::gtk
