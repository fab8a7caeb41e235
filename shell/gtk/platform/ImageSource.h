#pragma once

#include <filesystem>
#include <string>

#include <gtk/gtk.h>

#include "platform/screen/Image.h"

namespace platform::gtk {

// Finds what to draw for a model image: a captured picture's pixels, a symbolic icon drawn for
// the image in the resources' "images" folder ("<name>-symbolic.svg", in the image's fill
// colour, else the text colour around it, like the desktop's symbolic icons), a
// file named after the image there (SVG or PNG), or else a symbolic icon of the desktop's theme
// that means the same (refresh, back, close, ...).
class ImageSource {
public:
    explicit ImageSource(std::filesystem::path imagesDirectory);

    // A new image widget of the given size in points, or null when nothing fits the image.
    GtkWidget* widgetFor(const Image& image, int size) const;
    // A new reference to a paintable for the image, or null.
    GdkPaintable* paintableFor(const Image& image) const;
    // The theme icon standing for an image name; empty when none does.
    static std::string iconNameFor(const std::string& imageName);
    // The image's own file in the images folder; empty when it has none.
    std::filesystem::path fileFor(const std::string& name) const;
    // The symbolic icon name drawn for the image ("<name>-symbolic"); empty when none is.
    std::string symbolicIconFor(const Image& image) const;

private:
    std::filesystem::path directory_;
};

}  // namespace platform::gtk
