/*
 * Encodes through platform::ByteEncoding and decodes the URL-safe form by hand, collecting six
 * bits per digit and writing a byte whenever eight are ready.
 */
#include "auth/Base64.h"

#include <cstdint>

#include "platform/ByteEncoding.h"

namespace {

int urlSafeDigitValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// Padding that completes a last group of this many digits (1 can never be completed).
std::optional<std::size_t> paddingFor(std::size_t digits) {
    switch (digits % 4) {
        case 0: return 0;
        case 2: return 2;
        case 3: return 1;
        default: return std::nullopt;
    }
}

}  // namespace

std::string urlSafeBase64EncodedString(std::string_view bytes) {
    return platform::ByteEncoding::base64url(bytes);
}

std::string base64EncodedString(std::string_view text) { return platform::ByteEncoding::base64(text); }

std::optional<std::string> urlSafeBase64DecodedData(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::size_t digits = 0;
    std::size_t padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = urlSafeDigitValue(c);
        if (value < 0) continue;
        if (padding > 0) return std::nullopt;  // a digit after padding
        ++digits;
        // Only the low bitCount bits are still unwritten; older ones are masked off or shifted
        // out. For "TQ==", T is 19 and Q is 16, giving 1232 in 12 bits; shifted right by 4 that is
        // 77, "M", and the last four bits are dropped.
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
        }
    }
    // Missing padding is an error: "TQ" needs two "=" and fails without them. Empty text needs
    // none and decodes to an empty string.
    const auto needed = paddingFor(digits);
    if (!needed || padding != *needed) return std::nullopt;
    return out;
}
