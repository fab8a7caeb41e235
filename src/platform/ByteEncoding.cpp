/*
 * Converts byte strings to text and back. Both base64 encoders share one routine, which packs
 * three bytes into 24 bits and cuts them into four 6-bit digits; they differ in alphabet and
 * padding. Decoding regroups the digits in the opposite direction and gives up at the first bad
 * character, so a caller never gets a partial result.
 */
#include "platform/ByteEncoding.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

constexpr std::string_view hexDigits = "0123456789abcdef";
constexpr std::string_view base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view base64urlAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int base64Value(char c) {
    // A digit's position in the alphabet is its value. "=" is not in it and gives -1, which
    // rejects padding among the digits.
    auto found = base64Alphabet.find(c);
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

std::string encode(std::string_view bytes, std::string_view alphabet, bool pad) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            auto byte = k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u;
            group = (group << 8) | byte;
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // A group of count bytes needs count + 1 digits. The single byte 0x4D makes group
            // 0x4D0000, whose first digits are 19 and 16, "TQ"; padding then adds "==".
            if (k <= count) {
                out.push_back(alphabet[(group >> (18 - 6 * k)) & 0x3F]);
            } else if (pad) {
                out.push_back('=');
            }
        }
    }
    return out;
}

}  // namespace

std::string ByteEncoding::hex(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // A plain char may be negative, and shifting it would give an index outside the table.
        auto byte = static_cast<unsigned char>(c);
        out.push_back(hexDigits[byte >> 4]);
        out.push_back(hexDigits[byte & 0x0F]);
    }
    return out;
}

std::optional<std::string> ByteEncoding::fromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = hexValue(text[i]);
        int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<char>((high << 4) | low));
    }
    return out;
}

std::string ByteEncoding::base64(std::string_view bytes) { return encode(bytes, base64Alphabet, true); }

std::string ByteEncoding::base64url(std::string_view bytes) {
    return encode(bytes, base64urlAlphabet, false);
}

std::optional<std::string> ByteEncoding::fromBase64(std::string_view text) {
    // Empty text passes this check and decodes to an empty string.
    if (text.size() % 4 != 0) return std::nullopt;
    // At most two "=" are counted as padding; a third stays among the digits and is rejected
    // there.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    const std::size_t digits = text.size() - padding;
    for (std::size_t i = 0; i < digits; ++i) {
        int value = base64Value(text[i]);
        if (value < 0) return std::nullopt;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (i % 4 == 3) {
            out.push_back(static_cast<char>((group >> 16) & 0xFF));
            out.push_back(static_cast<char>((group >> 8) & 0xFF));
            out.push_back(static_cast<char>(group & 0xFF));
            group = 0;
        }
    }
    if (padding == 0) return out;
    // The last group carries 18 (one "=") or 12 (two) bits, whose unused low bits must be zero.
    const std::size_t kept = 3 - padding;
    const std::uint32_t bits = 6 * static_cast<std::uint32_t>(4 - padding);
    // With two "=", kept is 1 and bits is 12, so 4 bits are unused. "TQ==" leaves group 0x4D0,
    // which shifts down to 0x4D; "TR==" has a 1 in the unused bits and is refused, so each byte
    // string has just one accepted spelling.
    const std::uint32_t unused = bits - 8 * static_cast<std::uint32_t>(kept);
    if ((group & ((1u << unused) - 1)) != 0) return std::nullopt;
    group >>= unused;
    for (std::size_t k = 0; k < kept; ++k) {
        out.push_back(static_cast<char>((group >> (8 * (kept - 1 - k))) & 0xFF));
    }
    return out;
}

}  // namespace platform
