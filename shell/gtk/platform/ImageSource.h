#pragma once

#include <filesystem>
#include <string>

#include <gtk/gtk.h>

#include "platform/screen/Image.h"

namespace platform::gtk {

// Finds what to draw for a model image: a captured picture's pixels, a file named after the
// image in the resources' "images" folder (SVG or PNG), or else a symbolic icon of the desktop's
// theme that means the same (refresh, back, close, ...).
class ImageSource {
public:
    explicit ImageSource(std::filesystem::path imagesDirectory);

    // A new image widget of the given size in points, or null when nothing fits the image.
    GtkWidget* widgetFor(const Image& image, int size) const;
    // A new reference to a paintable for the image, or null.
    GdkPaintable* paintableFor(const Image& image) const;
    // The theme icon standing for an image name; empty when none does.
    static std::string iconNameFor(const std::string& imageName);

private:
    std::filesystem::path fileFor(const std::string& name) const;

    std::filesystem::path directory_;
};

}  // namespace platform::gtk
