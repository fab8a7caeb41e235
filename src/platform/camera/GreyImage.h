#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// An 8-bit grey image: rows of one byte per pixel, top row first, no padding.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height bytes

    // A uniform image of the size.
    static GreyImage filled(int width, int height, std::uint8_t level);
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A decoded image, or a one-line reason why there is none.
using GreyImageResult = std::variant<GreyImage, std::string>;

}  // namespace platform
