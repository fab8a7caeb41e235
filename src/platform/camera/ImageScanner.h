#pragma once

#include <mutex>

#include "platform/camera/BarcodeSymbol.h"
#include "platform/camera/GreyImage.h"

namespace zbar {
struct zbar_image_scanner_s;
}  // namespace zbar

namespace platform {

// zbar's image scanner: which symbologies it looks for, and the symbols it finds in an image.
// zbar's defaults apply until setConfig changes them. Safe to use from several threads (one
// call at a time is let through).
class ImageScanner {
public:
    // zbar's numbers, for setConfig.
    static constexpr int allSymbologies = 0;
    static constexpr int code39 = 39;
    static constexpr int code128 = 128;
    static constexpr int configEnable = 0;

    ImageScanner();
    ~ImageScanner();
    ImageScanner(const ImageScanner&) = delete;
    ImageScanner& operator=(const ImageScanner&) = delete;

    // zbar_image_scanner_set_config: false when zbar refuses the configuration.
    bool setConfig(int symbology, int config, int value);
    SymbolSet scan(const GreyImage& image);

private:
    std::mutex mutex_;
    zbar::zbar_image_scanner_s* scanner_;
};

}  // namespace platform
