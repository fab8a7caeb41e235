#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/screen/Geometry.h"
#include "platform/screen/Renderer.h"

namespace platform {

class View;

// A captured look of a view: which view it shows (weakly, and by id once the view is gone),
// its size in points and scale, and the pixels when the rendering back end could draw them
// (headless: none).
class Picture {
public:
    // Captures the view's whole hierarchy at its bounds' size.
    static std::shared_ptr<const Picture> ofView(const View& view, double scale = 1.0);
    Picture(std::uint64_t sourceId, std::weak_ptr<const View> source, Size size, double scale,
            std::optional<PixelBuffer> pixels = std::nullopt);

    std::uint64_t sourceId() const { return sourceId_; }
    std::shared_ptr<const View> source() const { return source_.lock(); }
    bool shows(const View& view) const;
    Size size() const { return size_; }
    double scale() const { return scale_; }
    const std::optional<PixelBuffer>& pixels() const { return pixels_; }

private:
    std::uint64_t sourceId_;
    std::weak_ptr<const View> source_;
    Size size_;
    double scale_;
    std::optional<PixelBuffer> pixels_;
};

}  // namespace platform
