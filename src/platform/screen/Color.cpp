#include "platform/screen/Color.h"

#include <cmath>
#include <cstdio>

namespace platform {

Color Color::fromRGB255(double red, double green, double blue, double alpha) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha};
}

std::string Color::description() const {
    char text[64];
    std::snprintf(text, sizeof text, "rgba(%ld, %ld, %ld, %g)", std::lround(red * 255),
                  std::lround(green * 255), std::lround(blue * 255), alpha);
    return text;
}

}  // namespace platform
