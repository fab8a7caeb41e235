#include "gtk/platform/StyleSheet.h"

#include <gtk/gtk.h>

namespace platform::gtk {
namespace {

constexpr const char* css = R"css(
.trakko-navigation-bar { padding: 0 4px; }
.trakko-navigation-bar .title { font-weight: bold; font-size: 17px; }
.trakko-bar-button { min-height: 32px; min-width: 32px; padding: 4px 8px; border-radius: 8px; }
.trakko-tab-bar { border-top: 1px solid alpha(black, 0.12); }
.trakko-tab { border-radius: 0; padding: 4px 0; color: alpha(currentColor, 0.6); background: none; }
.trakko-tab:checked { background: none; }
.trakko-tab .caption { font-size: 10px; }
.trakko-badge { background: #e01b24; color: white; border-radius: 9px; min-width: 18px; font-size: 10px;
                font-weight: bold; padding: 0 4px; }
.trakko-dim { background: alpha(black, 0.35); }
.trakko-alert { background: alpha(@window_bg_color, 0.97); border-radius: 14px; min-width: 270px;
                margin: 24px; box-shadow: 0 6px 24px alpha(black, 0.25); }
.trakko-alert-texts { padding: 20px 16px 16px 16px; }
.trakko-alert-texts .heading { font-size: 17px; }
.trakko-alert-buttons { border-top: 1px solid alpha(black, 0.12); }
.trakko-alert-button { border-radius: 0; min-height: 44px; color: @accent_color; }
.trakko-alert-cancel { font-weight: bold; }
.trakko-alert-buttons > .trakko-alert-button:not(:first-child) { border-left: 1px solid alpha(black, 0.12); }
spinner.trakko-light { color: white; min-width: 32px; min-height: 32px; }
)css";

}  // namespace

void StyleSheet::install() {
    static bool installed = false;
    GdkDisplay* display = gdk_display_get_default();
    if (installed || display == nullptr) return;
    installed = true;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1);
    gtk_style_context_add_provider_for_display(display, GTK_STYLE_PROVIDER(provider),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

}  // namespace platform::gtk
