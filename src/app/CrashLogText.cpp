/*
 * Joins log files into valid UTF-8 and cuts the result by characters. Both operations go through a
 * sequence of code points, so a cut cannot split a multi-byte character. Malformed bytes are
 * replaced during decoding, which lets encoding assume valid code points.
 */
#include "app/CrashLogText.h"

#include <fstream>
#include <iterator>

namespace CrashLogText {
namespace {

constexpr char32_t replacement = 0xFFFD;

// Gives 0 for a byte that cannot start a sequence: continuation bytes, 0xC0 and 0xC1, which could
// only begin overlong forms, and 0xF5 upwards, which would exceed U+10FFFF.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The code point starting at `at`, or U+FFFD for a malformed sequence; `at` moves past what
// was read (one byte for a malformed one).
char32_t decodeOne(const std::string& text, std::size_t& at) {
    auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = sequenceLength(lead);
    // Also catches a sequence cut off by the end of the text, so the loop below stays within
    // bounds.
    if (length == 0 || at + length > text.size()) {
        ++at;
        return replacement;
    }
    if (length == 1) {
        ++at;
        return lead;
    }
    // Keeps the lead byte's payload bits: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // For C3 A9 this gives 3, and the next byte makes it 0xE9.
    char32_t point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return replacement;
        }
        point = (point << 6) | (next & 0x3F);
    }
    // Indexed by length, the smallest code point that needs that many bytes. E0 80 80 decodes to
    // 0, below 0x800, so it is refused; its bytes are then read singly and give three U+FFFD.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++at;
        return replacement;
    }
    at += length;
    return point;
}

std::u32string decode(const std::string& text) {
    std::u32string points;
    for (std::size_t at = 0; at < text.size();) points.push_back(decodeOne(text, at));
    return points;
}

std::string encode(const std::u32string& points) {
    std::string text;
    for (char32_t point : points) {
        if (point < 0x80) {
            text += static_cast<char>(point);
        } else if (point < 0x800) {
            text += static_cast<char>(0xC0 | (point >> 6));
            text += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            text += static_cast<char>(0xE0 | (point >> 12));
            text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (point >> 18));
            text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return text;
}

// A file that cannot be opened reads as empty, so joinFiles skips it.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string joinFiles(const std::vector<std::filesystem::path>& files) {
    std::string joined;
    for (const auto& file : files) {
        std::string content = readFile(file);
        // Each file is decoded by itself, so a sequence broken off at one file's end cannot merge
        // with the next file's first bytes.
        if (!content.empty()) joined += encode(decode(content));
    }
    return joined;
}

std::string cut(const std::string& text, int maxSize) {
    std::u32string points = decode(text);
    // A negative maxSize means no limit. Past this test there are at least maxSize + 1 points, so
    // the subtraction below cannot wrap around.
    if (maxSize < 0 || points.size() <= static_cast<std::size_t>(maxSize)) return text;
    auto size = static_cast<std::size_t>(maxSize);
    // With "abcdef" and maxSize 3 the start is 6 - 3 - 1 = 2, which gives "cde".
    return encode(points.substr(points.size() - size - 1, size));
}

}  // namespace CrashLogText
