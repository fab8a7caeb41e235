/*
 * Converts numbers to text and back with the charconv functions, which ignore the locale and
 * report failure by code. The parsers accept a text only when it is consumed to its last
 * character.
 */
#include "model/DecimalText.h"

#include <charconv>
#include <cmath>

namespace sandbox {

std::string decimalText(double value, int decimals) {
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // A value too long for the buffer, such as 1e100, becomes "0".
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string("0");
}

std::optional<double> parseDecimal(std::string_view text) {
    // from_chars takes no leading "+"; parseInteger does not strip it, so "+5" is refused there.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", hence the finite test.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> parseInteger(std::string_view text) {
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace sandbox
