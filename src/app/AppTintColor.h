#pragma once

#include <optional>

#include "platform/screen/Color.h"

// The brand's tint colour ("appTintColor") as a screen colour; none when the brand has none.
std::optional<platform::Color> appTintColor();
