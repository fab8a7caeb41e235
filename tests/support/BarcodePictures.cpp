/*
 * Draws barcodes with zint, places them on grey canvases and degrades them as a camera might, all
 * in memory. The transforms return a new image and leave their input alone, so they can be
 * chained, while paste writes into the canvas it is given. Pixels are one byte each, stored row by
 * row, with the one for (x, y) at y * width + x.
 */
#include "support/BarcodePictures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <stdexcept>

#include <zint.h>

namespace BarcodePictures {
namespace {

constexpr std::uint8_t background = 190;

int zintSymbology(Symbology symbology) {
    switch (symbology) {
    case Symbology::code128: return BARCODE_CODE128;
    case Symbology::code39: return BARCODE_CODE39;
    case Symbology::ean13: return BARCODE_EANX;
    case Symbology::qr: return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

platform::GreyImage sameSize(const platform::GreyImage& image) {
    return platform::GreyImage::filled(image.width, image.height, background);
}

// Adding 0.5 before the truncating cast rounds to the nearest level. The clamp comes first, so the
// largest sum is 255.5, which still fits a byte.
std::uint8_t clampLevel(double value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5); }

// The window is cut at the image edges and only pixels inside it count, so borders do not darken:
// with radius 1 a corner averages 4 pixels, an inner pixel 9. The radius must not be negative, or
// count stays 0.
platform::GreyImage boxBlur(const platform::GreyImage& image, int radius) {
    platform::GreyImage out = sameSize(image);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            int sum = 0;
            int count = 0;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
                    sum += image.at(sx, sy);
                    ++count;
                }
            }
            out.pixels[static_cast<std::size_t>(y) * image.width + x] = static_cast<std::uint8_t>(sum / count);
        }
    }
    return out;
}

}  // namespace

platform::GreyImage barcode(Symbology symbology, const std::string& text, int module) {
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    symbol->symbology = zintSymbology(symbology);
    // At scale 1 zint draws a module 2 pixels wide, so a module of 3 pixels needs scale 1.5.
    symbol->scale = static_cast<float>(module) / 2.0f;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 10;
    // Counted in modules. A QR code needs its four clear modules above and below too, a linear
    // code chiefly at its sides.
    symbol->whitespace_height = symbology == Symbology::qr ? 4 : 2;
    if (symbology != Symbology::qr) symbol->height = 40;
    const int status = ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
                                                  static_cast<int>(text.size()), 0);
    // Statuses below ZINT_ERROR are warnings that still leave a bitmap to read.
    if (status >= ZINT_ERROR) throw std::runtime_error(std::string("zint: ") + symbol->errtxt);
    platform::GreyImage image = platform::GreyImage::filled(symbol->bitmap_width, symbol->bitmap_height, 255);
    for (std::size_t index = 0; index < image.pixels.size(); ++index) {
        const unsigned char* rgb = symbol->bitmap + index * 3;
        // The weights add up to 1000, so white stays exactly 255.
        image.pixels[index] = static_cast<std::uint8_t>((rgb[0] * 299 + rgb[1] * 587 + rgb[2] * 114) / 1000);
    }
    return image;
}

platform::GreyImage scene(int width, int height) { return platform::GreyImage::filled(width, height, background); }

void paste(platform::GreyImage& onto, const platform::GreyImage& picture, int x, int y) {
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            const int tx = x + column;
            const int ty = y + row;
            if (tx < 0 || ty < 0 || tx >= onto.width || ty >= onto.height) continue;
            onto.pixels[static_cast<std::size_t>(ty) * onto.width + tx] = picture.at(column, row);
        }
    }
}

platform::GreyImage frameWith(const platform::GreyImage& picture) {
    platform::GreyImage frame = scene(1280, 720);
    // A picture larger than the frame gets a negative offset, and paste crops it evenly: 1480
    // pixels wide starts at -100.
    paste(frame, picture, (frame.width - picture.width) / 2, (frame.height - picture.height) / 2);
    return frame;
}

platform::GreyImage frameWithTwo(const platform::GreyImage& upper, const platform::GreyImage& lower) {
    platform::GreyImage frame = scene(1280, 720);
    paste(frame, upper, (frame.width - upper.width) / 2, 80);
    // The upper code has 320 rows before this one starts to cover it.
    paste(frame, lower, (frame.width - lower.width) / 2, 400);
    return frame;
}

platform::GreyImage rotated(const platform::GreyImage& image, double degrees) {
    platform::GreyImage out = sameSize(image);
    const double angle = degrees * std::numbers::pi / 180;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    const double cx = image.width / 2.0;
    const double cy = image.height / 2.0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const double dx = x - cx;
            const double dy = y - cy;
            // Works backwards from each output pixel to its source, so the turned picture has no
            // holes. As y points down, positive degrees turn clockwise: at 90 degrees in a 100 x
            // 100 image, output (50, 60) reads source (60, 50).
            const int sx = static_cast<int>(std::lround(cosine * dx + sine * dy + cx));
            const int sy = static_cast<int>(std::lround(-sine * dx + cosine * dy + cy));
            if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
            out.pixels[static_cast<std::size_t>(y) * image.width + x] = image.at(sx, sy);
        }
    }
    return out;
}

platform::GreyImage scaledDown(const platform::GreyImage& image, int factor) {
    // The division drops leftover columns and rows, so every block read below lies inside the
    // image: width 1281 by factor 2 gives 640.
    platform::GreyImage out = platform::GreyImage::filled(image.width / factor, image.height / factor, background);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int sum = 0;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) sum += image.at(x * factor + dx, y * factor + dy);
            }
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = static_cast<std::uint8_t>(sum / (factor * factor));
        }
    }
    return out;
}

platform::GreyImage blurred(const platform::GreyImage& image, int radius) { return boxBlur(boxBlur(image, radius), radius); }

platform::GreyImage noisy(const platform::GreyImage& image, int amplitude, std::uint32_t seed) {
    std::mt19937 random(seed);
    // One offset is drawn per pixel in storage order, both ends included. The amplitude must not
    // be negative.
    std::uniform_int_distribution<int> offset(-amplitude, amplitude);
    platform::GreyImage out = image;
    for (auto& pixel : out.pixels) pixel = clampLevel(pixel + offset(random));
    return out;
}

platform::GreyImage lowContrast(const platform::GreyImage& image, std::uint8_t dark, std::uint8_t light) {
    platform::GreyImage out = image;
    // Maps 0 to dark and 255 to light in a straight line: with levels 100 and 160, pixel 190
    // becomes 144.7, stored as 145.
    for (auto& pixel : out.pixels) pixel = clampLevel(dark + (light - dark) * (pixel / 255.0));
    return out;
}

}  // namespace BarcodePictures
