/*
 * Passes loading, page state and scripts straight to the engine made for this view, while the
 * configuration, delegate and custom user agent stay here for the engine to read back. The engine
 * is made once, in the constructor, and is used without a null check until the destructor ends it.
 */
#include "platform/web/WebView.h"

#include "platform/Environment.h"
#include "platform/web/WebViewBackend.h"
#include "platform/web/WebViewBackendFactory.h"

namespace platform {
namespace {

WebViewConfiguration withPool(WebViewConfiguration configuration) {
    if (!configuration.processPool) {
        configuration.processPool = std::make_shared<ProcessPool>(Environment::current().clock());
    }
    return configuration;
}

}  // namespace

WebView::WebView(WebViewConfiguration configuration, Rect frame)
    : View(frame), configuration_(withPool(std::move(configuration))) {
    // Made in the body, not the initializer list: the maker receives *this and may read the
    // configuration, which has its pool by now.
    backend_ = WebViewBackendFactory::current().make(*this);
}

// The engine goes first: it may still refer to the configuration while it ends.
WebView::~WebView() { backend_.reset(); }

void WebView::load(const URLRequest& request) { backend_->load(request); }
void WebView::reload() { backend_->reload(); }
void WebView::stopLoading() { backend_->stopLoading(); }
bool WebView::canGoBack() const { return backend_->canGoBack(); }
void WebView::goBack() { backend_->goBack(); }
bool WebView::isLoading() const { return backend_->isLoading(); }
std::string WebView::url() const { return backend_->url(); }
std::string WebView::title() const { return backend_->title(); }

void WebView::setCustomUserAgent(std::string userAgent) {
    // Stored before the engine is told, so that it finds the new value when it asks userAgent().
    customUserAgent_ = std::move(userAgent);
    backend_->customUserAgentChanged();
}

std::string WebView::userAgent() const {
    return customUserAgent_.empty() ? backend_->defaultUserAgent() : customUserAgent_;
}

void WebView::evaluateJavaScript(const std::string& script, ScriptCompletion completion) {
    backend_->evaluateJavaScript(script, std::move(completion));
}

}  // namespace platform
