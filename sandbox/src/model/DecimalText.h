#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

// A number as fixed-point text with "." whatever the locale ("59.913900").
std::string decimalText(double value, int decimals);
// A whole text read as a decimal number (no blanks, no trailing characters), finite only.
std::optional<double> parseDecimal(std::string_view text);
// A whole text read as a decimal integer.
std::optional<long long> parseInteger(std::string_view text);

}  // namespace sandbox
