/*
 * Decodes JPEG bytes to grey through libjpeg. decodeJpeg() sets up the error handling and the
 * memory source, and readRows() checks the size and fills the image. A fatal libjpeg error at any
 * point after setjmp jumps back into decodeJpeg(), which frees the decoder and returns the
 * message.
 */
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/camera/ImageDecoders.h"

namespace platform::ImageDecoders {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to decodeJpeg with the message kept.
struct ErrorManager {
    // Must stay the first member: exitWithError() casts libjpeg's pointer to it back to the whole
    // ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void exitWithError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Replaces libjpeg's default, which prints messages to stderr.
void ignoreMessage(j_common_ptr) {}

// Reads the rows into the image, which is sized here; false on a too large image.
bool readRows(jpeg_decompress_struct& info, GreyImage& image) {
    jpeg_read_header(&info, TRUE);
    // Tested on the header alone, before decompression starts and the pixel buffer is allocated.
    if (!sizeIsAcceptable(info.image_width, info.image_height)) return false;
    // Has to be set between reading the header, which fills in the default, and starting
    // decompression.
    info.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    while (info.output_scanline < info.output_height) {
        // jpeg_read_scanlines advances output_scanline, which moves the target along: at width
        // 640, row 2 starts at byte 1280.
        JSAMPROW row = image.pixels.data() + static_cast<std::size_t>(info.output_scanline) * image.width;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

bool looksLikeJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

GreyImageResult decodeJpeg(const std::string& bytes) {
    GreyImage image;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    // The error manager must be in place before jpeg_create_decompress, which can already report
    // an error.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = exitWithError;
    errors.base.output_message = ignoreMessage;
    // setjmp returns 0 at first and 1 after an error. The jump runs no destructors, so code
    // between here and the libjpeg calls, readRows() included, must not hold locals that need one.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return std::string("damaged JPEG: ") + errors.message;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    const bool accepted = readRows(info, image);
    // Also releases a decoder abandoned before decompression, as happens when the size is refused.
    jpeg_destroy_decompress(&info);
    if (!accepted) return std::string("JPEG image too large");
    return image;
}

}  // namespace platform::ImageDecoders
