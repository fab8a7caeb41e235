/*
 * Builds images by value: a modifier changes one member of a copy and leaves the receiver as it
 * was, so calls can be chained. Copies share the captured picture through its pointer.
 */
#include "platform/screen/Image.h"

namespace platform {

Image Image::named(std::string name) {
    Image image;
    image.name = std::move(name);
    return image;
}

Image Image::ofPicture(std::shared_ptr<const Picture> picture) {
    Image image;
    image.picture = std::move(picture);
    return image;
}

Image Image::withRenderingMode(RenderingMode mode) const {
    Image image = *this;
    image.renderingMode = mode;
    return image;
}

Image Image::filledWith(Color color) const {
    Image image = *this;
    image.fillColor = color;
    return image;
}

Image Image::resizableWithCapInsets(EdgeInsets insets) const {
    Image image = *this;
    image.capInsets = insets;
    return image;
}

}  // namespace platform
