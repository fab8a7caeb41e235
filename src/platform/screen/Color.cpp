/*
 * Converts, compares and prints colors; the luminance and contrast functions use the color
 * channels only and ignore alpha.
 */
#include "platform/screen/Color.h"

#include <cmath>
#include <cstdio>

namespace platform {

// Only red, green and blue are scaled; alpha passes through unchanged, and nothing is clamped.
Color Color::fromRGB255(double red, double green, double blue, double alpha) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha};
}

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double Color::relativeLuminance() const {
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

double Color::contrastRatio(const Color& a, const Color& b) {
    // The 0.05 keeps the divisor above zero for black; luminances 1 and 0 give 1.05 / 0.05 = 21.
    const double first = a.relativeLuminance() + 0.05;
    const double second = b.relativeLuminance() + 0.05;
    return first > second ? first / second : second / first;
}

Color Color::readableTextColor() const {
    // A tie goes to white.
    return contrastRatio(*this, white()) >= contrastRatio(*this, black()) ? white() : black();
}

std::string Color::description() const {
    char text[64];
    // A channel of 0.5 scales to 127.5 and prints as 128.
    std::snprintf(text, sizeof text, "rgba(%ld, %ld, %ld, %g)", std::lround(red * 255),
                  std::lround(green * 255), std::lround(blue * 255), alpha);
    return text;
}

}  // namespace platform
