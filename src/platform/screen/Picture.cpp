/*
 * Captures a view's id, size and, through its renderer, pixels into a shared immutable object.
 */
#include "platform/screen/Picture.h"

#include "platform/screen/View.h"

namespace platform {

Picture::Picture(std::uint64_t sourceId, std::weak_ptr<const View> source, Size size, double scale,
                 std::optional<PixelBuffer> pixels)
    : sourceId_(sourceId),
      source_(std::move(source)),
      size_(size),
      scale_(scale),
      pixels_(std::move(pixels)) {}

std::shared_ptr<const Picture> Picture::ofView(const View& view, double scale) {
    std::optional<PixelBuffer> pixels;
    // Without a renderer, or when capture() returns none, the picture still carries id, size and
    // scale.
    if (Renderer* renderer = view.renderer()) pixels = renderer->capture(view, scale);
    return std::make_shared<const Picture>(view.id(), view.weak_from_this(), view.bounds().size,
                                           scale, std::move(pixels));
}

bool Picture::shows(const View& view) const {
    // Compares ids, so it needs no lock on source_ and works after the source has gone.
    return view.id() == sourceId_;
}

}  // namespace platform
