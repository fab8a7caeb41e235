#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/screen/Geometry.h"

namespace platform {

class View;

// The properties of a view whose change a renderer is told about.
enum class ViewProperty {
    frame,
    bounds,
    alpha,
    hidden,
    backgroundColor,
    interaction,
    content,
    accessibility,
    appearance
};

// Pixels of a captured view: rows of RGBA bytes, top row first.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width × height × 4 bytes
};

// What a rendering back end is told by the model. A renderer is attached to the root of a
// view tree (a window's view) and hears about every change inside that tree; changes to
// detached trees reach no renderer. All calls come on the main thread, after the model changed.
class Renderer {
public:
    virtual ~Renderer() = default;
    // The child is now a subview of the parent, at the given position (0 = backmost).
    virtual void subviewAdded(View& parent, View& child, std::size_t index) = 0;
    // The child is no longer a subview of the parent.
    virtual void subviewRemoved(View& parent, View& child) = 0;
    virtual void propertyChanged(View& view, ViewProperty property) = 0;
    // Pixels of the view's current look at the given scale, when the back end can draw.
    virtual std::optional<PixelBuffer> capture(const View&, double /*scale*/) {
        return std::nullopt;
    }
};

}  // namespace platform
