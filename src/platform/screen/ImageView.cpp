/*
 * Stores the image and reports a content change only when it differs.
 */
#include "platform/screen/ImageView.h"

namespace platform {

void ImageView::setImage(Image image) {
    if (image == image_) return;
    image_ = std::move(image);
    didChange(ViewProperty::content);
}

}  // namespace platform
