/*
 * Converts the current configuration's tint channel by channel, giving none when it is unset.
 */
#include "app/AppTintColor.h"

#include "app/AppConfig.h"

std::optional<platform::Color> appTintColor() {
    const auto& color = AppConfig::currentConfig().appTintColor();
    if (!color) return std::nullopt;
    return platform::Color{color->red, color->green, color->blue, color->alpha};
}
