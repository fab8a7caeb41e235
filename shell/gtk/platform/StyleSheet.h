#pragma once

#include <optional>

#include "platform/screen/Color.h"

namespace platform::gtk {

// The look of the screen model's widgets on top of the desktop's theme (bars, tabs, the
// in-window alert), installed once for the display.
class StyleSheet {
public:
    static void install();
    // The application's tint as libadwaita's accent (focus rings, suggested buttons, links);
    // none keeps the theme's.
    static void useTint(const std::optional<Color>& tint);
};

}  // namespace platform::gtk
