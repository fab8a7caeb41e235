/*
 * Holds decimal numbers as an integer significand times a power of ten, so 0.1 is exactly 1 with
 * exponent -1. Parsing ends in a normalized form without trailing zeros, and printing and
 * comparing normalize first, so 1.50 and 1.5 are the same value. Text that does not parse or needs
 * too many digits becomes NaN, which is not equal even to itself.
 */
#include "platform/Decimal.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

// Any 18-digit number fits an int64, so the parser's multiplications cannot overflow, and neither
// can 10^18.
constexpr int maximumDigits = 18;

// 10^n for the n that keep an int64 significand exact; none beyond.
std::optional<std::int64_t> powerOfTen(int n) {
    if (n < 0 || n > maximumDigits) return std::nullopt;
    std::int64_t value = 1;
    for (int i = 0; i < n; ++i) value *= 10;
    return value;
}

}  // namespace

Decimal::Decimal(std::int64_t significand, int exponent) : significand_(significand), exponent_(exponent) {}

Decimal Decimal::notANumber() {
    Decimal nan;
    nan.nan_ = true;
    return nan;
}

Decimal Decimal::fromString(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t significand = 0;
    int exponent = 0;
    int digits = 0;
    int trailingZeros = 0;  // zeros after the last other digit: they go to the exponent
    bool sawDigit = false;
    bool sawPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !sawPoint) {
            sawPoint = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        sawDigit = true;
        // Zeros count here too: 0.05 ends as 5 with exponent -2.
        if (sawPoint) --exponent;
        if (c == '0') {
            // Leading zeros are dropped, later ones held back. A 1 followed by 30 zeros thus uses
            // one of the 18 digits and becomes 1 with exponent 30.
            if (significand != 0) ++trailingZeros;
            continue;
        }
        // Another digit makes the held zeros significant: in "1.05" the zero turns 1 into 10, then
        // the 5 makes 105, with exponent -2.
        for (; trailingZeros > 0; --trailingZeros) {
            if (++digits > maximumDigits) return notANumber();
            significand *= 10;
        }
        if (++digits > maximumDigits) return notANumber();
        significand = significand * 10 + (c - '0');
    }
    exponent += trailingZeros;
    if (!sawDigit) return notANumber();
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        int power = 0;
        const char* begin = text.data() + i + 1;
        const char* end = text.data() + text.size();
        // from_chars accepts a leading minus but no plus.
        if (begin < end && *begin == '+') ++begin;
        const auto [rest, error] = std::from_chars(begin, end, power);
        // The bound on the power also limits the run of zeros that toString writes out.
        if (error != std::errc() || rest != end || std::abs(power) > 1000) return notANumber();
        exponent += power;
        i = text.size();
    }
    if (i != text.size()) return notANumber();
    return Decimal(negative ? -significand : significand, significand == 0 ? 0 : exponent).normalized();
}

Decimal Decimal::normalized() const {
    if (nan_) return *this;
    // Zero divides by ten forever, so the loop below would not end without this return.
    if (significand_ == 0) return Decimal(0, 0);
    Decimal result = *this;
    while (result.significand_ % 10 == 0) {
        result.significand_ /= 10;
        ++result.exponent_;
    }
    return result;
}

std::string Decimal::toString() const {
    if (nan_) return "NaN";
    const Decimal n = normalized();
    const bool negative = n.significand_ < 0;
    std::string digits = std::to_string(negative ? -n.significand_ : n.significand_);
    if (n.exponent_ >= 0) {
        digits.append(static_cast<std::size_t>(n.exponent_), '0');
    } else {
        const auto fraction = static_cast<std::size_t>(-n.exponent_);
        // Keeps a digit before the point: 5 with exponent -2 gets two zeros, "005", and becomes
        // "0.05".
        if (digits.size() <= fraction) digits.insert(0, fraction - digits.size() + 1, '0');
        digits.insert(digits.size() - fraction, ".");
    }
    return negative ? "-" + digits : digits;
}

double Decimal::toDouble() const {
    if (nan_) return std::nan("");
    return std::strtod(toString().c_str(), nullptr);
}

bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == std::partial_ordering::equivalent; }

std::partial_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.nan_ || b.nan_) return std::partial_ordering::unordered;
    const Decimal x = a.normalized();
    const Decimal y = b.normalized();
    // With different signs or a zero, the significands alone settle the order, whatever the
    // exponents.
    if ((x.significand_ < 0) != (y.significand_ < 0) || x.significand_ == 0 || y.significand_ == 0) {
        return x.significand_ <=> y.significand_;
    }
    // Same sign: bring both to the smaller exponent when that stays exact.
    const int shift = std::abs(x.exponent_ - y.exponent_);
    // For 1.5 and 0.25 the forms are 15 with exponent -1 and 25 with exponent -2; the shift is 1,
    // so 150 is compared with 25.
    const auto scale = powerOfTen(shift);
    const Decimal& larger = x.exponent_ > y.exponent_ ? x : y;
    const Decimal& smaller = x.exponent_ > y.exponent_ ? y : x;
    std::int64_t scaled = 0;
    if (!scale || __builtin_mul_overflow(larger.significand_, *scale, &scaled)) {
        // The larger exponent's value has more digits than fit: its magnitude wins.
        const bool largerIsBigger = larger.significand_ > 0;
        const auto order = largerIsBigger ? std::partial_ordering::greater : std::partial_ordering::less;
        return &larger == &x ? order : (order == std::partial_ordering::greater ? std::partial_ordering::less : std::partial_ordering::greater);
    }
    const std::partial_ordering order = scaled <=> smaller.significand_;
    // The order was computed from the side named larger; when that is y, 0 <=> order reverses it
    // to describe x against y. Equal exponents also take this path.
    return &larger == &x ? order : 0 <=> order;
}

}  // namespace platform
