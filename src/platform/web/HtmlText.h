#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text of HTML documents: character references and blanks.
class HtmlText {
public:
    // Replaces "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&nbsp;" and numeric references
    // ("&#39;", "&#x27;") by their characters (UTF-8); a code point that no character may have
    // becomes U+FFFD. Anything else stays as written.
    static std::string decode(std::string_view text);
    // Runs of blanks (space, tab, line breaks, form feed) become one space; none at the ends.
    static std::string collapseBlanks(std::string_view text);
    // Without blanks at either end.
    static std::string_view trimBlanks(std::string_view text);

    static void appendUtf8(std::string& out, unsigned long codePoint);
};

}  // namespace platform
