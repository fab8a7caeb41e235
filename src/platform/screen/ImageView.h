#pragma once

#include "platform/screen/Image.h"
#include "platform/screen/View.h"

namespace platform {

// A view that shows one image (a named resource or a captured picture).
class ImageView : public View {
public:
    using View::View;
    std::string className() const override { return "ImageView"; }

    const Image& image() const { return image_; }
    void setImage(Image image);
    // Shorthand for the picture of a snapshot, when the image holds one.
    std::shared_ptr<const Picture> picture() const { return image_.picture; }

private:
    Image image_;
};

}  // namespace platform
