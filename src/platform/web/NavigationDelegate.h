#pragma once

#include <functional>

#include "platform/net/Error.h"
#include "platform/web/Navigation.h"

namespace platform {

class WebView;

// What the hosting screen is asked and told about its web view's navigations. Every decision
// handler must be called exactly once; the web view waits for it (it may be called later, on
// the main queue). Every call arrives on the main thread.
class NavigationDelegate {
public:
    virtual ~NavigationDelegate() = default;

    virtual void decidePolicyForNavigationAction(WebView& webView, const NavigationAction& action,
                                                 std::function<void(NavigationActionPolicy)> decisionHandler) {
        (void)webView;
        (void)action;
        decisionHandler(NavigationActionPolicy::allow);
    }
    virtual void decidePolicyForNavigationResponse(
        WebView& webView, const NavigationResponse& response,
        std::function<void(NavigationResponsePolicy)> decisionHandler) {
        (void)webView;
        (void)response;
        decisionHandler(NavigationResponsePolicy::allow);
    }
    virtual void didStartProvisionalNavigation(WebView&) {}
    virtual void didReceiveServerRedirectForProvisionalNavigation(WebView&) {}
    virtual void didCommitNavigation(WebView&) {}
    virtual void didFinishNavigation(WebView&) {}
    // Before anything was shown (refused connection, time-out, cancelled by a policy, ...).
    virtual void didFailProvisionalNavigation(WebView&, const Error&) {}
    // After the page was committed.
    virtual void didFailNavigation(WebView&, const Error&) {}
};

}  // namespace platform
