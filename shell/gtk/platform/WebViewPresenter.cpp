#include "gtk/platform/WebViewPresenter.h"

#include "gtk/platform/WebKitEngine.h"
#include "platform/web/WebView.h"

namespace platform::gtk {

WebViewPresenter::WebViewPresenter() = default;

WebViewPresenter::~WebViewPresenter() {
    if (widget_) g_object_unref(widget_);
}

void WebViewPresenter::update(View& view, PresenterContext&) {
    if (widget_) return;
    auto* engine = WebKitEngine::of(static_cast<WebView&>(view));
    widget_ = engine ? GTK_WIDGET(g_object_ref(engine->widget())) : GTK_WIDGET(g_object_ref_sink(gtk_label_new("")));
}

}  // namespace platform::gtk
