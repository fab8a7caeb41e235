#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One start or end tag: the name in lower case, the attributes in order (names in lower
// case, values with their character references decoded).
struct HtmlTag {
    std::string name;
    bool isEnd = false;
    std::vector<std::pair<std::string, std::string>> attributes;

    std::optional<std::string> attribute(std::string_view attributeName) const;
    bool hasAttribute(std::string_view attributeName) const { return attribute(attributeName).has_value(); }
};

// Reads the tags of HTML text one after the other, forgivingly: comments, doctypes and the
// content of "script" and "style" are skipped, text between tags is available on request,
// and broken markup ends the scan rather than failing it. No tree is built.
class HtmlTagScanner {
public:
    explicit HtmlTagScanner(std::string_view html) : html_(html) {}

    // The next tag, or none at the end of the text.
    std::optional<HtmlTag> next();
    // The text from here to the next tag (which stays unread), references decoded.
    std::string textToNextTag();
    // The text from here to the end tag of that name (which is consumed), as written.
    std::string rawTextUntilEnd(std::string_view name);

private:
    std::optional<HtmlTag> readTag();
    void readAttributes(HtmlTag& tag);
    std::string readAttributeValue();
    std::string_view readName(std::string_view stops);
    void skipBlanks();
    void skipPast(std::string_view marker);
    bool startsWith(std::string_view text) const;
    bool atEnd() const { return position_ >= html_.size(); }

    std::string_view html_;
    std::size_t position_ = 0;
};

}  // namespace platform
