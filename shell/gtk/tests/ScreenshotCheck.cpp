/*
 * Creates the screenshot folder on request, and judges a saved PNG by decoding it to a texture,
 * reading the pixels back as RGBA bytes and gathering the different colours in a set.
 */
#include "ScreenshotCheck.h"

#include <set>

#include <gtk/gtk.h>

#include "gtk/platform/WidgetCapture.h"
#include "BuildPaths.h"

namespace gtk_testing {

std::filesystem::path screenshotDirectory() {
    const std::filesystem::path directory = TRAKKO_GTK_SCREENSHOT_DIR;
    std::filesystem::create_directories(directory);
    return directory;
}

std::size_t distinctColours(const std::filesystem::path& png) {
    GError* error = nullptr;
    GdkTexture* texture = gdk_texture_new_from_filename(png.c_str(), &error);
    if (texture == nullptr) {
        if (error) g_error_free(error);
        return 0;
    }
    const platform::PixelBuffer pixels = platform::gtk::WidgetCapture::pixels(texture);
    g_object_unref(texture);
    std::set<std::uint32_t> colours;
    // Alpha is ignored, and counting stops at 1000, so that result means "at least 1000". Red 18,
    // green 52, blue 86 becomes 0x123456.
    for (std::size_t i = 0; i + 3 < pixels.rgba.size() && colours.size() < 1000; i += 4) {
        colours.insert(static_cast<std::uint32_t>(pixels.rgba[i]) << 16 | static_cast<std::uint32_t>(pixels.rgba[i + 1]) << 8 |
                       pixels.rgba[i + 2]);
    }
    return colours.size();
}

}  // namespace gtk_testing
