/*
 * Copies the reader view's current grey frame into a texture and shows it in a GtkPicture. The
 * frame last shown is remembered, so that passes between two frames copy nothing.
 */
#include "gtk/platform/ReaderPresenter.h"

#include "platform/camera/BarcodeReaderView.h"

namespace platform::gtk {

ReaderPresenter::ReaderPresenter() : picture_(gtk_picture_new()) {
    gtk_picture_set_can_shrink(GTK_PICTURE(picture_.get()), TRUE);
    gtk_picture_set_content_fit(GTK_PICTURE(picture_.get()), GTK_CONTENT_FIT_COVER);
}

std::optional<Color> ReaderPresenter::background(const View&) const { return Color::black(); }

GdkTexture* ReaderPresenter::textureOf(const GreyImage& frame) {
    // GTK 4.8 has no one-channel texture format: each grey level becomes an RGB pixel.
    const std::size_t count = frame.pixels.size();
    auto* rgb = static_cast<guint8*>(g_malloc(count * 3));
    for (std::size_t index = 0; index < count; ++index) {
        rgb[index * 3] = rgb[index * 3 + 1] = rgb[index * 3 + 2] = frame.pixels[index];
    }
    // The bytes take over the buffer and the texture keeps its own reference to them, so nothing
    // is freed by hand. Rows are unpadded: a frame 640 wide has a stride of 1920.
    GBytes* bytes = g_bytes_new_take(rgb, count * 3);
    GdkTexture* texture = gdk_memory_texture_new(frame.width, frame.height, GDK_MEMORY_R8G8B8, bytes,
                                                 static_cast<gsize>(frame.width) * 3);
    g_bytes_unref(bytes);
    return texture;
}

void ReaderPresenter::update(View& view, PresenterContext&) {
    const auto& frame = static_cast<BarcodeReaderView&>(view).currentFrame();
    // Compares pointers, not pixels. Holding the shown frame also keeps its address from being
    // reused by a new one.
    if (frame == shown_) return;
    shown_ = frame;
    if (!frame || frame->empty()) {
        // Without a picture the black background shows.
        gtk_picture_set_paintable(GTK_PICTURE(picture_.get()), nullptr);
        return;
    }
    GdkTexture* texture = textureOf(*frame);
    gtk_picture_set_paintable(GTK_PICTURE(picture_.get()), GDK_PAINTABLE(texture));
    g_object_unref(texture);
}

}  // namespace platform::gtk
