#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/screen/Color.h"
#include "platform/screen/Geometry.h"

namespace platform {

class Picture;

// An image as the screen model keeps it: a resource name or a captured picture, plus how it
// is drawn (tinted by the surrounding tint colour, or with its own colours), an optional
// colour that fills its opaque pixels, and cap insets for stretching.
struct Image {
    enum class RenderingMode { automatic, alwaysOriginal, alwaysTemplate };

    std::string name;
    std::shared_ptr<const Picture> picture;
    RenderingMode renderingMode = RenderingMode::automatic;
    std::optional<Color> fillColor;
    std::optional<EdgeInsets> capInsets;

    static Image named(std::string name);
    static Image ofPicture(std::shared_ptr<const Picture> picture);

    Image withRenderingMode(RenderingMode mode) const;
    Image filledWith(Color color) const;
    Image resizableWithCapInsets(EdgeInsets insets) const;

    bool empty() const { return name.empty() && !picture; }
    bool operator==(const Image&) const = default;
};

}  // namespace platform
