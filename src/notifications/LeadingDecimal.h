#pragma once

#include <string_view>

// The decimal number at the start of a text, as a text field's numeric value reads it: leading
// blanks are skipped, then an optional sign, digits with an optional fraction and exponent.
// A text that does not start with such a number, or one out of range, gives 0.
double leadingDecimalValue(std::string_view text);
