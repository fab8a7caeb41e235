/*
 * Bounds the image sizes that decoders accept before they allocate pixels.
 */
#include "platform/camera/ImageDecoders.h"

namespace platform::ImageDecoders {

bool sizeIsAcceptable(long long width, long long height) {
    constexpr long long maxSide = 16384;
    constexpr long long maxPixels = 64LL * 1024 * 1024;
    // The sides are tested first, so the product cannot overflow. 16384 by 4096 is exactly
    // maxPixels and passes; 16384 by 4097 fails.
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide && width * height <= maxPixels;
}

}  // namespace platform::ImageDecoders
