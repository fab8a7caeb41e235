#pragma once

#include <string>

#include "platform/web/URLRequest.h"
#include "platform/web/WebView.h"

namespace platform {

// The engine behind one WebView: the headless engine, or a front end's real one. It is made
// for its web view (WebViewBackendFactory) and lives exactly as long as it; it reaches the
// delegate, the configuration and the user agent through that web view. It keeps the
// WebView's promises: delegate calls and completions come from main-queue tasks, every
// decision is asked once per action or response, and the states read below are current.
class WebViewBackend {
public:
    virtual ~WebViewBackend() = default;

    virtual void load(const URLRequest& request) = 0;
    virtual void reload() = 0;
    virtual void stopLoading() = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    virtual bool isLoading() const = 0;
    virtual std::string url() const = 0;
    virtual std::string title() const = 0;
    virtual void evaluateJavaScript(const std::string& script, WebView::ScriptCompletion completion) = 0;

    // The engine's own user agent, used when the web view has no custom one.
    virtual std::string defaultUserAgent() const = 0;
    // The web view's custom user agent changed (an engine that keeps its own copy updates it).
    virtual void customUserAgentChanged() {}
};

}  // namespace platform
