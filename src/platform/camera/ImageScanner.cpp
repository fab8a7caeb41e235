/*
 * Wraps one zbar scanner for its whole lifetime and turns what it finds into plain symbols. scan()
 * builds a temporary zbar image over the caller's pixels, runs the scanner and copies the results
 * out. mutex_ keeps setConfig() and scan() from using the scanner at the same time.
 */
#include "platform/camera/ImageScanner.h"

#include <memory>

#include <zbar.h>

namespace platform {
namespace {

// Lets unique_ptr destroy the zbar image on every return path of scan().
struct ImageDeleter {
    void operator()(zbar::zbar_image_t* image) const { zbar::zbar_image_destroy(image); }
};

}  // namespace

ImageScanner::ImageScanner() : scanner_(zbar::zbar_image_scanner_create()) {}

ImageScanner::~ImageScanner() { zbar::zbar_image_scanner_destroy(scanner_); }

bool ImageScanner::setConfig(int symbology, int config, int value) {
    std::lock_guard lock(mutex_);
    return zbar::zbar_image_scanner_set_config(scanner_, static_cast<zbar::zbar_symbol_type_t>(symbology),
                                               static_cast<zbar::zbar_config_t>(config), value) == 0;
}

SymbolSet ImageScanner::scan(const GreyImage& image) {
    SymbolSet symbols;
    // zbar reads width times height bytes, so a shorter pixel buffer is refused here.
    if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height) return symbols;
    std::unique_ptr<zbar::zbar_image_t, ImageDeleter> frame(zbar::zbar_image_create());
    // Y800 is one grey byte per pixel, the layout of GreyImage.
    zbar::zbar_image_set_format(frame.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(frame.get(), static_cast<unsigned>(image.width), static_cast<unsigned>(image.height));
    // The pixels are borrowed, not copied. The null cleanup handler leaves them to the caller,
    // whose image must outlive this call.
    zbar::zbar_image_set_data(frame.get(), image.pixels.data(), image.pixels.size(), nullptr);
    std::lock_guard lock(mutex_);
    // Zero means nothing was found and a negative value an error; both give an empty set.
    if (zbar::zbar_scan_image(scanner_, frame.get()) <= 0) return symbols;
    for (const auto* symbol = zbar::zbar_image_first_symbol(frame.get()); symbol != nullptr;
         symbol = zbar::zbar_symbol_next(symbol)) {
        // Copied with an explicit length, so text containing zero bytes is not cut short.
        symbols.push_back({static_cast<int>(zbar::zbar_symbol_get_type(symbol)),
                           std::string(zbar::zbar_symbol_get_data(symbol), zbar::zbar_symbol_get_data_length(symbol))});
    }
    return symbols;
}

}  // namespace platform
