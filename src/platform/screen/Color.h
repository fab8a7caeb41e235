#pragma once

#include <string>

namespace platform {

// A colour with red, green, blue and alpha components between 0 and 1.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // Components given out of 255; alpha stays between 0 and 1.
    static Color fromRGB255(double red, double green, double blue, double alpha = 1);
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color systemRed() { return fromRGB255(224, 27, 36); }

    Color withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }
    // The colour's relative luminance (sRGB, 0 black to 1 white), alpha ignored.
    double relativeLuminance() const;
    // How far apart two opaque colours are for reading, from 1 (same) to 21 (black on white).
    static double contrastRatio(const Color& a, const Color& b);
    // The least contrast of body text on its background (WCAG AA).
    static constexpr double minimumTextContrast = 4.5;
    // Black or white, whichever reads better on this colour.
    Color readableTextColor() const;
    // "rgba(r, g, b, a)" with the components out of 255, for dumps.
    std::string description() const;
    bool operator==(const Color&) const = default;
};

}  // namespace platform
