/*
 * Checks decimal numbers read from text against the text they print back and against one another.
 * A table of inputs goes through fromString and toString, and what was printed is read once more
 * to show that no value is lost on the way. The comparisons then mix parsed numbers with ones
 * built from digits and a power of ten.
 */
#include <gtest/gtest.h>

#include "platform/Decimal.h"

namespace platform {
namespace {

TEST(Decimal, decimalTextReadsExactlyAndPrintsBack) {
    const struct {
        const char* text;
        const char* printed;
    } cases[] = {
        {"0.4", "0.4"},     {"1.3", "1.3"},   {"12", "12"},         {"-0.25", "-0.25"}, {"0.000", "0"},
        {"2.50", "2.5"},    {"1e3", "1000"},  {"1.5E-2", "0.015"},  {"+7", "7"},        {".5", "0.5"},
        {"abc", "NaN"},     {"", "NaN"},      {"1.2.3", "NaN"},     {"1,3", "NaN"},     {"12km", "NaN"},
        {"1234567890123456789", "NaN"},       {"-", "NaN"},         {"1e", "NaN"},
        // Zeros after the last other digit are no significant digits: what prints reads back.
        {"1.e33", "1000000000000000000000000000000000"}, {"1000000000000000000000000000000000", "1000000000000000000000000000000000"},
        {"10.50", "10.5"},  {"100", "100"},  {"1.0001", "1.0001"},
    };
    for (const auto& c : cases) {
        const Decimal read = Decimal::fromString(c.text);
        EXPECT_EQ(read.toString(), c.printed) << c.text;
        // Not a number is unequal even to itself, so the second reading can be compared for real
        // numbers alone.
        if (!read.isNaN()) {
            EXPECT_EQ(Decimal::fromString(read.toString()), read) << c.text;
        }
    }
}

TEST(Decimal, comparesByValueAndNotANumberIsUnordered) {
    // The constructor takes digits and a power of ten: 4 times 10 to the -1 is 0.4.
    EXPECT_TRUE(Decimal::fromString("0.4") == Decimal(4, -1));
    EXPECT_TRUE(Decimal::fromString("0.40") == Decimal::fromString("0.4"));
    EXPECT_TRUE(Decimal::fromString("0.9") < Decimal::fromString("1.3"));
    EXPECT_TRUE(Decimal::fromString("10") > Decimal::fromString("9.99"));
    EXPECT_TRUE(Decimal::fromString("-2") < Decimal::fromString("-1.5"));
    // 10 to the 30 is far above the int64 limit of about 9.2 times 10 to the 18, so scaling both
    // sides to an int64 would overflow.
    EXPECT_TRUE(Decimal(1, 30) > Decimal(999999999, 0)) << "magnitudes beyond an int64 still order";
    const Decimal nan = Decimal::notANumber();
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < Decimal(1, 0));
    EXPECT_FALSE(Decimal(1, 0) < nan);
    EXPECT_DOUBLE_EQ(Decimal::fromString("1.3").toDouble(), 1.3);
}

}  // namespace
}  // namespace platform
