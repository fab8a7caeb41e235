/*
 * Builds uniform images; a size that is not positive gives an empty one.
 */
#include "platform/camera/GreyImage.h"

namespace platform {

GreyImage GreyImage::filled(int width, int height, std::uint8_t level) {
    GreyImage image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    // Widened before multiplying, so the product is not computed in int.
    image.pixels.assign(static_cast<std::size_t>(width) * height, level);
    return image;
}

}  // namespace platform
