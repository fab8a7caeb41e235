/*
 * Decodes character references and tidies blanks in text taken from HTML. decode picks out what
 * stands between "&" and ";", replacement tries it as a number and then as a name, and appendUtf8
 * writes a numeric result as bytes. No state is kept between calls; results own their text except
 * for trimBlanks, whose view points into its argument.
 */
#include "platform/web/HtmlText.h"
#include "platform/AsciiCharacter.h"

#include <array>
#include <cctype>
#include <optional>
#include <utility>

namespace platform {
namespace {

constexpr std::string_view blanks = " \t\r\n\f";
constexpr unsigned long replacementCharacter = 0xFFFD;
constexpr std::size_t longestReference = 12;  // "&#x0010FFFF;" and the longest name fit

// Matched with case, so "&AMP;" stays as written. The values are UTF-8 bytes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> named{{
    {"amp", "&"},
    {"lt", "<"},
    {"gt", ">"},
    {"quot", "\""},
    {"apos", "'"},
    {"nbsp", "\xC2\xA0"},
}};

// Excludes zero, the surrogates D800 to DFFF, which UTF-8 may not encode, and values beyond the
// last code point.
bool isValidCodePoint(unsigned long codePoint) {
    return codePoint != 0 && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

// The code point of a numeric reference body ("#39", "#x27"), or none.
std::optional<unsigned long> numeric(std::string_view body) {
    if (body.size() < 2 || body[0] != '#') return std::nullopt;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return std::nullopt;
    unsigned long value = 0;
    for (char c : digits) {
        const auto u = static_cast<unsigned char>(c);
        if (hex ? !platform::isAsciiHexDigit(u) : !platform::isAsciiDigit(u)) return std::nullopt;
        const unsigned long digit = platform::isAsciiDigit(u) ? static_cast<unsigned long>(u - '0')
                                                    : static_cast<unsigned long>(platform::asciiToLower(u) - 'a' + 10);
        value = value * (hex ? 16 : 10) + digit;
        // Once too large, the value stays too large: 0x110000 times 10 or 16 is again above the
        // limit, and the product still fits in 32 bits.
        if (value > 0x10FFFF) value = 0x110000;  // stays out of range without overflowing
    }
    return value;
}

// The text a reference body stands for, or none when it is no reference this decoder knows.
std::optional<std::string> replacement(std::string_view body) {
    if (auto codePoint = numeric(body)) {
        std::string out;
        // "&#0;" and "&#xD800;" are well-formed references, so they become U+FFFD instead of
        // staying as written.
        HtmlText::appendUtf8(out, isValidCodePoint(*codePoint) ? *codePoint : replacementCharacter);
        return out;
    }
    for (const auto& [name, text] : named) {
        if (body == name) return std::string(text);
    }
    return std::nullopt;
}

}  // namespace

// Does not check the code point; callers must rule out surrogates and values above 0x10FFFF. The
// lead byte tells the length and each further byte carries six bits: U+00E9 gives C3 A9, U+20AC
// gives E2 82 AC.
void HtmlText::appendUtf8(std::string& out, unsigned long codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string_view HtmlText::trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // A non-blank is known to exist here, so find_last_not_of succeeds: "  a b " has first 2 and
    // last 4, giving three characters.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string HtmlText::collapseBlanks(std::string_view text) {
    std::string out;
    bool pendingBlank = false;
    for (char c : text) {
        if (blanks.find(c) != std::string_view::npos) {
            // The space is held back until another character follows, which drops trailing blanks;
            // an empty output drops leading ones. "  a \n b " gives "a b".
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) out += ' ';
        pendingBlank = false;
        out += c;
    }
    return out;
}

std::string HtmlText::decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto semicolon = text[i] == '&' ? text.find(';', i + 1) : std::string_view::npos;
        if (semicolon != std::string_view::npos && semicolon - i <= longestReference) {
            if (auto decoded = replacement(text.substr(i + 1, semicolon - i - 1))) {
                out += *decoded;
                // Decoded text is not scanned again, so "&amp;lt;" gives "&lt;" and not "<".
                i = semicolon + 1;
                continue;
            }
        }
        // For an unknown reference only the "&" is copied, so a later one is still found: "&x&lt;"
        // gives "&x<".
        out += text[i++];
    }
    return out;
}

}  // namespace platform
