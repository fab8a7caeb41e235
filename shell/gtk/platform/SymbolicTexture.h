#pragma once

#include <filesystem>

#include <gtk/gtk.h>

namespace platform::gtk {

// A symbolic icon from a file of the images folder: its shape drawn in the colour of the
// widget that shows it (the text colour a tint or a fill gives it), as the desktop's own
// symbolic icons are. Made for a GtkImage.
class SymbolicTexture {
public:
    // A new paintable of the file's shape, rendered sharp for the size in points; null when
    // the file cannot be read.
    static GdkPaintable* load(const std::filesystem::path& file, int size);
};

}  // namespace platform::gtk
