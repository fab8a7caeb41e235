#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An exact decimal number: an integer significand times a power of ten, or not-a-number.
// "0.4" is held as 4 × 10^-1 and prints back as 0.4. Values compare exactly; not-a-number is
// unordered and equals nothing, itself included.
class Decimal {
public:
    Decimal() = default;  // zero
    Decimal(std::int64_t significand, int exponent);

    static Decimal notANumber();
    // Decimal text with "." as separator: an optional sign, digits with at most one ".", an
    // optional exponent ("1.3", "-0.25", "2e3"). Anything else, and values beyond 18
    // significant digits, give not-a-number.
    static Decimal fromString(std::string_view text);

    bool isNaN() const { return nan_; }
    std::int64_t significand() const { return significand_; }
    int exponent() const { return exponent_; }
    // Plain decimal notation without trailing zeros ("1.3", "0.4", "12", "NaN").
    std::string toString() const;
    double toDouble() const;

    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::partial_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    Decimal normalized() const;

    std::int64_t significand_ = 0;
    int exponent_ = 0;
    bool nan_ = false;
};

}  // namespace platform
