/*
 * Turns a mapped widget into a picture in two stages: its paintable is recorded as render nodes,
 * and the window's own renderer draws those into a texture. The texture is then converted to RGBA
 * bytes or written as a PNG. Whoever calls texture() owns the reference it returns, and a null
 * from it becomes nullopt or false in the two functions built on it.
 */
#include "gtk/platform/WidgetCapture.h"

#include <vector>

namespace platform::gtk {

GdkTexture* WidgetCapture::texture(GtkWidget* widget, double scale) {
    if (widget == nullptr || !gtk_widget_get_mapped(widget)) return nullptr;
    GtkNative* native = gtk_widget_get_native(widget);
    GskRenderer* renderer = native ? gtk_native_get_renderer(native) : nullptr;
    if (renderer == nullptr) return nullptr;
    const int width = gtk_widget_get_width(widget);
    const int height = gtk_widget_get_height(widget);
    if (width <= 0 || height <= 0) return nullptr;
    GdkPaintable* paintable = gtk_widget_paintable_new(widget);
    GtkSnapshot* snapshot = gtk_snapshot_new();
    // The scale is set before the paintable is recorded, so text and shapes are drawn at the final
    // size instead of a finished picture being stretched.
    gtk_snapshot_scale(snapshot, static_cast<float>(scale), static_cast<float>(scale));
    gdk_paintable_snapshot(paintable, snapshot, width, height);
    GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
    g_object_unref(paintable);
    // A snapshot into which nothing was drawn yields no node, so a widget without content gives
    // null too.
    if (node == nullptr) return nullptr;
    // The area grows with the scale: a widget of 100 by 40 at 2.0 needs 200 by 80.
    graphene_rect_t bounds = GRAPHENE_RECT_INIT(0.f, 0.f, static_cast<float>(width * scale),
                                                static_cast<float>(height * scale));
    GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &bounds);
    gsk_render_node_unref(node);
    return texture;
}

PixelBuffer WidgetCapture::pixels(GdkTexture* texture) {
    PixelBuffer buffer;
    buffer.width = gdk_texture_get_width(texture);
    buffer.height = gdk_texture_get_height(texture);
    const std::size_t stride = static_cast<std::size_t>(buffer.width) * 4;
    std::vector<std::uint8_t> cairo(stride * static_cast<std::size_t>(buffer.height));
    gdk_texture_download(texture, cairo.data(), stride);
    buffer.rgba.resize(cairo.size());
    // Cairo's ARGB32: premultiplied, one 32-bit word per pixel in native byte order.
    for (std::size_t i = 0; i < cairo.size(); i += 4) {
        const std::uint32_t word = static_cast<std::uint32_t>(cairo[i]) | static_cast<std::uint32_t>(cairo[i + 1]) << 8 |
                                   static_cast<std::uint32_t>(cairo[i + 2]) << 16 |
                                   static_cast<std::uint32_t>(cairo[i + 3]) << 24;
        const std::uint32_t alpha = word >> 24;
        auto straight = [alpha](std::uint32_t channel) {
            // Undoes the premultiplication, rounding to nearest: 64 under alpha 128 gives (64 *
            // 255 + 64) / 128 = 128. Alpha 0 would divide by zero and holds no colour anyway.
            return static_cast<std::uint8_t>(alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha);
        };
        buffer.rgba[i] = straight((word >> 16) & 0xff);
        buffer.rgba[i + 1] = straight((word >> 8) & 0xff);
        buffer.rgba[i + 2] = straight(word & 0xff);
        buffer.rgba[i + 3] = static_cast<std::uint8_t>(alpha);
    }
    return buffer;
}

std::optional<PixelBuffer> WidgetCapture::capture(GtkWidget* widget, double scale) {
    GdkTexture* shot = texture(widget, scale);
    if (shot == nullptr) return std::nullopt;
    PixelBuffer buffer = pixels(shot);
    g_object_unref(shot);
    return buffer;
}

bool WidgetCapture::savePng(GtkWidget* widget, const std::filesystem::path& file) {
    GdkTexture* shot = texture(widget);
    if (shot == nullptr) return false;
    const bool saved = gdk_texture_save_to_png(shot, file.c_str());
    g_object_unref(shot);
    return saved;
}

}  // namespace platform::gtk
