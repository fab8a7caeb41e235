#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sandbox {

// An RGB picture, 8 bits a channel, rows top to bottom.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 3

    RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3) {}
};

// The picture as a PNG file's bytes.
std::string encodePng(const RgbImage& image);

}  // namespace sandbox
