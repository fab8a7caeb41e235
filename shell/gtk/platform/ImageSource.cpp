/*
 * Turns a model image into something GTK can show, falling from one source to the next: captured
 * pixels, a symbolic SVG, a plain file, then a theme icon guessed from the name. widgetFor runs
 * the whole chain, while paintableFor covers only pixels and plain files. The folder path is the
 * one piece of state and nothing is cached, so each call looks up and decodes again.
 */
#include "gtk/platform/ImageSource.h"

#include <array>
#include <utility>

#include "gtk/platform/SymbolicTexture.h"
#include "gtk/platform/WidgetColors.h"
#include "platform/AsciiCase.h"
#include "platform/screen/Picture.h"

namespace platform::gtk {
namespace {

// The caller owns the returned reference. A picture without pixels, or with a width or height of
// zero or less, gives null.
GdkPaintable* pictureTexture(const Picture& picture) {
    const auto& pixels = picture.pixels();
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) return nullptr;
    // g_bytes_new copies the pixels, so the texture does not depend on the picture staying alive.
    GBytes* bytes = g_bytes_new(pixels->rgba.data(), pixels->rgba.size());
    // The last argument is the bytes per row, four per pixel: a width of 100 gives 400. The cast
    // comes first so that the product is computed in gsize.
    GdkTexture* texture = gdk_memory_texture_new(pixels->width, pixels->height, GDK_MEMORY_R8G8B8A8, bytes,
                                                 static_cast<gsize>(pixels->width) * 4);
    g_bytes_unref(bytes);
    return GDK_PAINTABLE(texture);
}

}  // namespace

ImageSource::ImageSource(std::filesystem::path imagesDirectory) : directory_(std::move(imagesDirectory)) {
}

// fileFor may also find a PNG of that name; the extension check turns it down, since just an SVG
// can be drawn as a symbolic shape.
std::string ImageSource::symbolicIconFor(const Image& image) const {
    if (image.picture || image.empty()) return {};
    const std::string icon = image.name + "-symbolic";
    return fileFor(icon).extension() == ".svg" ? icon : std::string();
}

std::filesystem::path ImageSource::fileFor(const std::string& name) const {
    // Names are looked up directly in the images folder, so one with a slash or ".." finds
    // nothing.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return {};
    // A name given with its picture's extension ("pin.png") is found by its stem too.
    const std::filesystem::path given(name);
    const bool named = given.extension() == ".png" || given.extension() == ".svg";
    const std::string stem = named ? given.stem().string() : name;
    for (const char* extension : {".svg", ".png", "@2x.png"}) {
        std::filesystem::path candidate = directory_ / (stem + extension);
        // With an error code, a path that cannot be examined counts as not found instead of
        // throwing.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
    }
    return {};
}

std::string ImageSource::iconNameFor(const std::string& imageName) {
    static const std::array<std::pair<const char*, const char*>, 14> meanings{{
        {"refresh", "view-refresh-symbolic"},
        {"back", "go-previous-symbolic"},
        {"icon_x", "window-close-symbolic"},
        {"close", "window-close-symbolic"},
        {"share", "send-to-symbolic"},
        {"search", "system-search-symbolic"},
        {"scan", "camera-photo-symbolic"},
        {"map", "mark-location-symbolic"},
        {"pickup", "mark-location-symbolic"},
        {"send", "mail-send-symbolic"},
        {"profile", "avatar-default-symbolic"},
        {"menu", "open-menu-symbolic"},
        {"receive", "mail-inbox-symbolic"},
        {"settings", "emblem-system-symbolic"},
    }};
    const std::string name = asciiLowercase(imageName);
    // Matches anywhere in the lowercased name and the first row wins, so order matters:
    // "Search_Map" gets the search icon because "search" stands before "map".
    for (const auto& [word, icon] : meanings) {
        if (name.find(word) != std::string::npos) return icon;
    }
    return {};
}

GdkPaintable* ImageSource::paintableFor(const Image& image) const {
    // A captured picture decides alone: if it has no pixels the result is null and the name's file
    // is not tried.
    if (image.picture) return pictureTexture(*image.picture);
    const std::filesystem::path file = fileFor(image.name);
    if (file.empty()) return nullptr;
    GError* error = nullptr;
    GdkTexture* texture = gdk_texture_new_from_filename(file.c_str(), &error);
    // A file that cannot be decoded ends up like a missing one, as null, and widgetFor moves on to
    // the theme icon.
    if (error) g_error_free(error);
    return texture ? GDK_PAINTABLE(texture) : nullptr;
}

GtkWidget* ImageSource::widgetFor(const Image& image, int size) const {
    if (const std::string symbolic = symbolicIconFor(image); !symbolic.empty()) {
        // If the SVG does not load, the code falls through to the image's plain file.
        if (GdkPaintable* shape = SymbolicTexture::load(fileFor(symbolic), size)) {
            GtkWidget* icon = gtk_image_new_from_paintable(shape);
            // The image widget holds its own reference, so the one from load is released.
            g_object_unref(shape);
            gtk_image_set_pixel_size(GTK_IMAGE(icon), size);
            if (image.fillColor) WidgetColors::setForeground(icon, image.fillColor);
            return icon;
        }
    }
    if (GdkPaintable* paintable = paintableFor(image)) {
        GtkWidget* widget = gtk_image_new_from_paintable(paintable);
        g_object_unref(paintable);
        gtk_image_set_pixel_size(GTK_IMAGE(widget), size);
        return widget;
    }
    const std::string icon = iconNameFor(image.name);
    // Null leaves the substitute to the caller; MapPresenter::makePin, for one, puts in a location
    // icon.
    if (icon.empty()) return nullptr;
    GtkWidget* widget = gtk_image_new_from_icon_name(icon.c_str());
    gtk_image_set_pixel_size(GTK_IMAGE(widget), size);
    return widget;
}

}  // namespace platform::gtk
