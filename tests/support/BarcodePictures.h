#pragma once

#include <cstdint>
#include <string>

#include "platform/camera/GreyImage.h"

// Camera-like test pictures of parcel labels: barcodes drawn by libzint, and what a real
// camera makes of them (turned, small, out of focus, noisy, dim).
namespace BarcodePictures {

enum class Symbology { code128, code39, ean13, qr };

// The code alone, black on white with its quiet zone, each module the given pixels wide.
platform::GreyImage barcode(Symbology symbology, const std::string& text, int module = 2);

// A camera frame of the size: a grey background with the pictures pasted at their places.
platform::GreyImage scene(int width, int height);
void paste(platform::GreyImage& onto, const platform::GreyImage& picture, int x, int y);
// The picture in the middle of a 1280 × 720 frame.
platform::GreyImage frameWith(const platform::GreyImage& picture);
// Two codes one above the other in one 1280 × 720 frame.
platform::GreyImage frameWithTwo(const platform::GreyImage& upper, const platform::GreyImage& lower);

// Turned about its centre by the degrees (the corners filled with the background).
platform::GreyImage rotated(const platform::GreyImage& image, double degrees);
// Smaller by the factor, each pixel the mean of the pixels it covers.
platform::GreyImage scaledDown(const platform::GreyImage& image, int factor);
// A box blur of the radius, twice (close to a gaussian).
platform::GreyImage blurred(const platform::GreyImage& image, int radius);
// Uniform noise of ± the amplitude from a fixed seed, so a picture is the same every run.
platform::GreyImage noisy(const platform::GreyImage& image, int amplitude, std::uint32_t seed = 7);
// Black and white moved to the two levels.
platform::GreyImage lowContrast(const platform::GreyImage& image, std::uint8_t dark, std::uint8_t light);

}  // namespace BarcodePictures
