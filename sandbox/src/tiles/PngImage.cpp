/*
 * Encodes an RGB image into PNG bytes held in a string, using libpng with a write callback instead
 * of a file.
 */
#include "tiles/PngImage.h"

#include <png.h>

#include <stdexcept>

namespace sandbox {
namespace {

// libpng hands back the pointer given to png_set_write_fn, here the output string, and each chunk
// is added to its end.
void append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void flush(png_structp) {}

}  // namespace

std::string encodePng(const RgbImage& image) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) throw std::runtime_error("libpng could not start");
    png_infop info = png_create_info_struct(png);
    // On an error libpng jumps back to this setjmp, which then returns nonzero; the branch frees
    // the structs and turns the failure into an exception.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        throw std::runtime_error("libpng could not encode the tile");
    }
    png_set_write_fn(png, &out, append, flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int row = 0; row < image.height; ++row) {
        // Rows are packed without padding: at width 256, row 2 starts at byte 2 * 256 * 3 = 1536.
        auto* line = const_cast<png_bytep>(image.pixels.data() + static_cast<std::size_t>(row) * image.width * 3);
        png_write_row(png, line);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace sandbox
