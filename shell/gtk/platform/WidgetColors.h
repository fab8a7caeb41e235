#pragma once

#include <optional>
#include <string>

#include <gtk/gtk.h>

#include "platform/screen/Color.h"

namespace platform {
class View;
}

namespace platform::gtk {

// Model colours applied to widgets through a style provider of the widget's own.
class WidgetColors {
public:
    // The text and icon colour of the widget and what it contains; none keeps the theme's.
    static void setForeground(GtkWidget* widget, const std::optional<Color>& color);
    // The same for the widget and every widget inside it.
    static void setForegroundDeep(GtkWidget* widget, const std::optional<Color>& color);
    static std::string css(const Color& color);
    // CSS declarations for the widget alone ("border-radius: 22px; ..."), replacing those set
    // before; empty removes them.
    static void setDeclarations(GtkWidget* widget, const std::string& declarations);
    // Whether the view lies straight on a colour that white text reads on (a tinted header).
    static bool liesOnDarkColor(const View& view);
};

}  // namespace platform::gtk
