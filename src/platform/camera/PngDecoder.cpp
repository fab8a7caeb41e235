/*
 * Recognises PNG data by its signature and decodes it with libpng's simplified API into an 8-bit
 * grey image, giving an error text instead when that fails.
 */
#include <png.h>

#include "platform/camera/ImageDecoders.h"

namespace platform::ImageDecoders {

bool looksLikePng(std::string_view bytes) {
    return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

GreyImageResult decodePng(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return std::string("damaged PNG: ") + image.message;
    }
    // Tested on the header's dimensions, before any pixel buffer is allocated for them.
    if (!sizeIsAcceptable(image.width, image.height)) {
        png_image_free(&image);
        return std::string("PNG image too large");
    }
    image.format = PNG_FORMAT_GRAY;
    GreyImage grey = GreyImage::filled(static_cast<int>(image.width), static_cast<int>(image.height), 0);
    // The grey output has no alpha, so transparent pixels are blended onto this background.
    const png_color white{255, 255, 255};
    if (!png_image_finish_read(&image, &white, grey.pixels.data(), 0, nullptr)) {
        return std::string("damaged PNG: ") + image.message;
    }
    return grey;
}

}  // namespace platform::ImageDecoders
