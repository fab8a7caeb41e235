/*
 * Prepares text for searching by folding its case byte by byte and splitting it at white space.
 */
#include "model/TextFolding.h"

#include <sstream>

namespace sandbox {

std::string foldCase(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 'A' && byte <= 'Z') {
            text[i] = static_cast<char>(byte + 32);
        } else if (byte == 0xC3 && i + 1 < text.size()) {
            // In UTF-8 these capitals lie 0x20 below their small letters in the second byte: "Ø"
            // is C3 98 and "ø" is C3 B8.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // U+00C0..U+00DE (but not U+00D7, the multiplication sign) are the capitals.
            if (next >= 0x80 && next <= 0x9E && next != 0x97) {
                text[i + 1] = static_cast<char>(next + 0x20);
            }
            // Steps over the second byte, which has been dealt with as part of the pair.
            ++i;
        }
    }
    return text;
}

std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

}  // namespace sandbox
