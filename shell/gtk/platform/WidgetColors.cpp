/*
 * Styles single widgets by giving each one a small CSS provider that is replaced when its rule
 * changes. The provider is stored as object data on the widget, under one key for the text colour
 * and another for free declarations, so either can change without disturbing the other.
 */
#include "gtk/platform/WidgetColors.h"

#include <cstdio>
#include <string>

#include "platform/screen/View.h"

namespace platform::gtk {
namespace {

constexpr const char* providerKey = "trakko-color-provider";
constexpr const char* declarationsKey = "trakko-declarations-provider";

// Puts the rule in the widget's own provider under the key, replacing the one before.
void setRule(GtkWidget* widget, const char* key, const std::string& rule) {
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (auto* old = static_cast<GtkStyleProvider*>(g_object_get_data(G_OBJECT(widget), key))) {
        // The provider leaves the style context while the widget's data still holds it; clearing
        // the data then drops that reference.
        gtk_style_context_remove_provider(style, old);
        g_object_set_data(G_OBJECT(widget), key, nullptr);
    }
    if (rule.empty()) {
        G_GNUC_END_IGNORE_DEPRECATIONS
        return;
    }
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, rule.c_str(), -1);
    // One step above application priority, so the rule wins over style sheets added at that level.
    gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_object_set_data_full(G_OBJECT(widget), key, provider, g_object_unref);
}

}  // namespace

std::string WidgetColors::css(const Color& color) {
    char text[64];
    // Channels are rounded to nearest: 0.5 gives 0.5 * 255 + 0.5 = 128.
    std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%.3f)", static_cast<int>(color.red * 255 + 0.5),
                  static_cast<int>(color.green * 255 + 0.5), static_cast<int>(color.blue * 255 + 0.5), color.alpha);
    return text;
}

void WidgetColors::setForeground(GtkWidget* widget, const std::optional<Color>& color) {
    setRule(widget, providerKey, color ? "* { color: " + css(*color) + "; }" : std::string());
}

bool WidgetColors::liesOnDarkColor(const View& view) {
    const auto parent = view.superview();
    // Looks at the direct parent alone; a colour under 0.9 alpha lets too much of what lies behind
    // show through to be judged.
    if (!parent || !parent->backgroundColor() || parent->backgroundColor()->alpha < 0.9) return false;
    return Color::contrastRatio(*parent->backgroundColor(), Color::white()) >= Color::minimumTextContrast;
}

void WidgetColors::setDeclarations(GtkWidget* widget, const std::string& declarations) {
    setRule(widget, declarationsKey, declarations.empty() ? std::string() : "* { " + declarations + " }");
}

}  // namespace platform::gtk

namespace platform::gtk {

void WidgetColors::setForegroundDeep(GtkWidget* widget, const std::optional<Color>& color) {
    setForeground(widget, color);
    // Each widget needs its own provider, as a provider added to one style context does not apply
    // to the children's. A widget without children ends the recursion.
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child))
        setForegroundDeep(child, color);
}

}  // namespace platform::gtk
