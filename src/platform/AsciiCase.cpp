/*
 * Compares and lowercases text byte by byte through one shared mapping, so bytes outside A-Z,
 * including those of UTF-8 sequences, pass through as they are and lengths never change.
 */
#include "platform/AsciiCase.h"

#include <algorithm>

namespace platform {
namespace {

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string asciiLowercase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lowered);
    return out;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowered(x) == lowered(y); });
}

}  // namespace platform
