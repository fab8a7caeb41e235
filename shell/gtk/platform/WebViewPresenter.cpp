/*
 * Chooses the widget for a web view at the first update and keeps it from then on.
 */
#include "gtk/platform/WebViewPresenter.h"

#include "gtk/platform/WebKitEngine.h"
#include "platform/web/WebView.h"

namespace platform::gtk {

WebViewPresenter::WebViewPresenter() = default;

WebViewPresenter::~WebViewPresenter() = default;

void WebViewPresenter::update(View& view, PresenterContext&) {
    if (widget_) return;
    auto* engine = WebKitEngine::of(static_cast<WebView&>(view));
    // A new label has a floating reference; sinking it leaves one real reference to adopt.
    widget_ = engine ? GObjectRef<GtkWidget>::retain(engine->widget())
                     : GObjectRef<GtkWidget>::adopt(GTK_WIDGET(g_object_ref_sink(gtk_label_new(""))));
}

}  // namespace platform::gtk
