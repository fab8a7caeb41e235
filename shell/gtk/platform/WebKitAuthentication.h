#pragma once

#include <webkit/webkit.h>

namespace platform::gtk {

// Answers a web view's HTTP authentication challenges by the loading system's interceptor:
// with its credential on the protected addresses (never stored: persistence none, no saving),
// without one elsewhere; a credential refused twice is cancelled at the third challenge.
// Without an interceptor WebKit's own handling stays. The address is the view's, the load
// that WebKit is making; WebKit does not tell a challenge's own address.
class WebKitAuthentication {
public:
    explicit WebKitAuthentication(WebKitWebView* view);
    ~WebKitAuthentication();
    WebKitAuthentication(const WebKitAuthentication&) = delete;
    WebKitAuthentication& operator=(const WebKitAuthentication&) = delete;

private:
    static gboolean onAuthenticate(WebKitWebView* view, WebKitAuthenticationRequest* request, gpointer self);
    bool answer(WebKitAuthenticationRequest* request);

    WebKitWebView* view_;
    int refusedAnswers_ = 0;
};

}  // namespace platform::gtk
