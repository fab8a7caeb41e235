#pragma once

#include <functional>
#include <memory>

namespace platform {

class WebView;
class WebViewBackend;

// Makes the engine of every web view created in one Environment. The headless engine until
// a front end installs its own maker.
class WebViewBackendFactory {
public:
    using Maker = std::function<std::unique_ptr<WebViewBackend>(WebView& webView)>;

    WebViewBackendFactory();

    // The factory of the current Environment, created on first use.
    static WebViewBackendFactory& current();

    // Used for the web views created afterwards; an empty maker restores the headless one.
    void install(Maker maker);
    std::unique_ptr<WebViewBackend> make(WebView& webView) const;

private:
    Maker maker_;
};

}  // namespace platform
