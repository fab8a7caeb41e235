/*
 * Converts bytes to base64 text and back. The encoder reads three bytes as one 24-bit number and
 * cuts it into four 6-bit indexes into the alphabet; the decoder gathers 6-bit values until a byte
 * is full. The URL-safe form is made from the standard one, and the decoder does not accept its
 * "-" and "_".
 */
#include "crypto/Base64.h"

#include <array>
#include <cstdint>

namespace sandbox {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextetOf(char c) {
    const auto at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The unsigned casts stop bytes from 0x80 up from being sign-extended over their
        // neighbours' bits.
        const std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                                (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                                static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(n >> shift) & 63];
    }
    const std::size_t rest = bytes.size() - i;
    // One byte left over gives two characters and "==", two give three and "=": "M" becomes "TQ=="
    // and "Ma" becomes "TWE=".
    if (rest > 0) {
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string base64UrlEncode(std::string_view bytes) {
    std::string out = base64Encode(bytes);
    while (!out.empty() && out.back() == '=') out.pop_back();
    for (char& c : out) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // A lone last character carries 6 bits, too few for a byte, so no valid text has this length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int sextet = sextetOf(c);
        if (sextet < 0) return std::nullopt;
        buffer = (buffer << 6) | static_cast<std::uint32_t>(sextet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Bits already used stay in the buffer and the mask removes them. For "TQ" the values
            // 19 and 16 make 1232 with 12 bits; shifted right by 4 that is 77, "M".
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

}  // namespace sandbox
