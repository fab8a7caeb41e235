/*
 * Keeps one engine maker per Environment and calls it for each new web view; installing another
 * maker leaves engines already made as they are.
 */
#include "platform/web/WebViewBackendFactory.h"

#include "platform/Environment.h"
#include "platform/web/HeadlessWebEngine.h"

namespace platform {

WebViewBackendFactory::WebViewBackendFactory() : maker_(HeadlessWebEngine::maker()) {}

WebViewBackendFactory& WebViewBackendFactory::current() {
    return Environment::current().shared<WebViewBackendFactory>(
        [] { return std::make_unique<WebViewBackendFactory>(); });
}

void WebViewBackendFactory::install(Maker maker) {
    // Calling an empty std::function throws, so make() must not be left with one.
    maker_ = maker ? std::move(maker) : HeadlessWebEngine::maker();
}

std::unique_ptr<WebViewBackend> WebViewBackendFactory::make(WebView& webView) const { return maker_(webView); }

}  // namespace platform
