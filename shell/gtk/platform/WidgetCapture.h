#pragma once

#include <filesystem>
#include <optional>

#include <gtk/gtk.h>

#include "platform/screen/Renderer.h"

namespace platform::gtk {

// Pictures of widgets as GTK draws them: the widget's render nodes rendered to a texture by
// its window's renderer.
class WidgetCapture {
public:
    // A new texture of the widget at the scale, or null when it is not on screen.
    static GdkTexture* texture(GtkWidget* widget, double scale = 1.0);
    // Straight (not premultiplied) RGBA rows, top row first.
    static PixelBuffer pixels(GdkTexture* texture);
    static std::optional<PixelBuffer> capture(GtkWidget* widget, double scale = 1.0);
    static bool savePng(GtkWidget* widget, const std::filesystem::path& file);
};

}  // namespace platform::gtk
