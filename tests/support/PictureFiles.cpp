/*
 * Saves a grey picture as PNG, JPEG or PGM, with libpng and libjpeg for the first two and a
 * hand-written header for the third. All three rely on pixels being tightly packed, one byte each,
 * top row first.
 */
#include "support/PictureFiles.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

namespace PictureFiles {

void writePng(const std::filesystem::path& file, const platform::GreyImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_GRAY;
    // A row stride of 0 tells libpng that rows follow each other without padding.
    if (!png_image_write_to_file(&png, file.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        throw std::runtime_error("cannot write " + file.string() + ": " + png.message);
    }
}

void writeJpeg(const std::filesystem::path& file, const platform::GreyImage& image, int quality) {
    // The unique_ptr closes the file however the function is left.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), std::fclose);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // libjpeg needs its error handler in place before jpeg_create_compress, which may already
    // report through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out.get());
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 1;
    // Has to be set before jpeg_set_defaults, which derives its settings from the input colour
    // space.
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPLE*>(image.pixels.data() + static_cast<std::size_t>(info.next_scanline) * image.width);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

void writePgm(const std::filesystem::path& file, const platform::GreyImage& image) {
    std::ofstream out(file, std::ios::binary);
    // A maximum of 255 means one byte per pixel, and exactly one whitespace character separates it
    // from the pixel data.
    out << "P5\n# test picture\n" << image.width << ' ' << image.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace PictureFiles
