#pragma once

namespace platform::gtk {

// The look of the screen model's widgets on top of the desktop's theme (bars, tabs, the
// in-window alert), installed once for the display.
class StyleSheet {
public:
    static void install();
};

}  // namespace platform::gtk
