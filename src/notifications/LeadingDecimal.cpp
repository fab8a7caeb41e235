/*
 * Finds by hand where the leading number ends, then converts just that span, so whatever follows
 * it is ignored: " -12.5e2km" gives -1250.
 */
#include "notifications/LeadingDecimal.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

// The end of the exponent that starts at `at`, or `at` when there is no complete one.
std::size_t exponentEnd(std::string_view text, std::size_t at) {
    if (at >= text.size() || (text[at] != 'e' && text[at] != 'E')) return at;
    std::size_t digits = at + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
    const std::size_t end = skipDigits(text, digits);
    // An exponent without digits is left out rather than spoiling the number: "2e+" reads as 2.
    return end == digits ? at : end;
}

}  // namespace

double leadingDecimalValue(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) ++start;
    bool negative = false;
    if (start < text.size() && (text[start] == '+' || text[start] == '-')) {
        negative = text[start] == '-';
        ++start;
    }
    const std::size_t integerEnd = skipDigits(text, start);
    std::size_t end = integerEnd;
    if (end < text.size() && text[end] == '.') end = skipDigits(text, end + 1);
    // Digits on either side of the point are enough. "5." and ".5" pass; for "." integerEnd is 0
    // and end is 1, so neither test holds.
    const bool hasDigits = integerEnd > start || end > integerEnd + 1;
    if (!hasDigits) return 0;
    end = exponentEnd(text, end);

    double value = 0;
    // from_chars does not accept a leading plus, so the span starts after the sign and the minus
    // is applied at the end.
    const auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, value,
                                               std::chars_format::general);
    // "1e999" is out of range for a double and ends here as 0.
    if (error != std::errc() || stop != text.data() + end || !std::isfinite(value)) return 0;
    return negative ? -value : value;
}
