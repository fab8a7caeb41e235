/*
 * Runs a table of texts through leadingDecimalValue and compares each result; text with no
 * readable number at its start is expected to give 0.
 */
#include "notifications/LeadingDecimal.h"

#include <gtest/gtest.h>

namespace {

TEST(LeadingDecimalTest, readsTheNumberAtTheStartOfTheText) {
    struct Case {
        const char* text;
        double value;
    };
    // An exponent without digits is left out, so 4e+ reads as 4, and a comma ends the number, so
    // 59,91 reads as 59.
    const Case cases[] = {
        {"59.91", 59.91},     {"  10.75", 10.75},  {"\t-3.5", -3.5},   {"+7", 7},
        {"12.5abc", 12.5},    {"1e3", 1000},       {"2.5E-1x", 0.25},  {"4e", 4},
        {"4e+", 4},           {".5", 0.5},         {"5.", 5},          {"0059.90", 59.9},
        {"", 0},              {"abc", 0},          {"-", 0},           {".", 0},
        {"- 5", 0},           {"x59.91", 0},       {"0x1A", 0},        {"inf", 0},
        {"nan", 0},           {"1e999", 0},        {"59,91", 59},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(leadingDecimalValue(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
