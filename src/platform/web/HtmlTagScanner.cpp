/*
 * Walks HTML text with one read position that only moves forward and is kept within the text's
 * length. next() looks for a "<" and readTag consumes the markup there, while the text methods
 * continue from where the last tag ended, so a caller must ask for an element's content before
 * calling next() again. The scanner holds a view, so the HTML has to outlive it; returned tags own
 * their strings.
 */
#include "platform/web/HtmlTagScanner.h"

#include <algorithm>
#include <cctype>

#include "platform/AsciiCharacter.h"
#include "platform/AsciiCase.h"
#include "platform/web/HtmlText.h"

namespace platform {
namespace {

constexpr std::string_view blanks = " \t\r\n\f";

bool isLetter(char c) { return platform::isAsciiAlpha(c); }


}  // namespace

// The name must be given in lower case, as the stored names are. Of duplicate attributes the first
// wins.
std::optional<std::string> HtmlTag::attribute(std::string_view attributeName) const {
    for (const auto& [name, value] : attributes) {
        if (name == attributeName) return value;
    }
    return std::nullopt;
}

std::optional<HtmlTag> HtmlTagScanner::next() {
    while (!atEnd()) {
        const auto open = html_.find('<', position_);
        if (open == std::string_view::npos) break;
        position_ = open;
        auto tag = readTag();
        // Nothing to report here, but readTag has moved past the "<", so the loop makes progress.
        if (!tag) continue;
        // Script and style content may hold "<" that starts no tag. It is consumed together with
        // its end tag, so callers see the start tag but no matching end tag.
        if (!tag->isEnd && (tag->name == "script" || tag->name == "style")) rawTextUntilEnd(tag->name);
        return tag;
    }
    position_ = html_.size();
    return std::nullopt;
}

std::string HtmlTagScanner::textToNextTag() {
    const auto end = std::min(html_.find('<', position_), html_.size());
    const auto text = html_.substr(position_, end - position_);
    position_ = end;
    return HtmlText::decode(text);
}

std::string HtmlTagScanner::rawTextUntilEnd(std::string_view name) {
    const auto begin = position_;
    for (auto at = html_.find("</", begin); at != std::string_view::npos; at = html_.find("</", at + 2)) {
        const auto after = at + 2 + name.size();
        const bool named = equalsIgnoringAsciiCase(html_.substr(at + 2, name.size()), name);
        // The name must not run on into another letter: looking for "title", "</TITLE >" matches
        // and "</titles>" does not.
        if (named && (after >= html_.size() || !isLetter(html_[after]))) {
            position_ = at;
            skipPast(">");
            return std::string(html_.substr(begin, at - begin));
        }
    }
    // Without an end tag the rest of the text is the content, and the scan is over.
    position_ = html_.size();
    return std::string(html_.substr(begin));
}

// At a "<": a tag, or none for a comment, a declaration or a "<" that starts no tag (each
// skipped).
std::optional<HtmlTag> HtmlTagScanner::readTag() {
    if (startsWith("<!--")) {
        position_ += 4;
        skipPast("-->");
        return std::nullopt;
    }
    const char after = position_ + 1 < html_.size() ? html_[position_ + 1] : '\0';
    if (after == '!' || after == '?') {
        skipPast(">");
        return std::nullopt;
    }
    const bool isEnd = after == '/';
    position_ += isEnd ? 2 : 1;
    if (atEnd() || !isLetter(html_[position_])) {
        // "</3>" is dropped up to its ">", whereas for "a < b" only the "<" is skipped and the
        // text after it stays readable.
        if (isEnd) skipPast(">");
        return std::nullopt;
    }
    HtmlTag tag;
    tag.isEnd = isEnd;
    tag.name = asciiLowercase(readName(" \t\r\n\f/>"));
    if (isEnd) {
        // Attributes on an end tag are discarded.
        skipPast(">");
    } else {
        readAttributes(tag);
    }
    return tag;
}

void HtmlTagScanner::readAttributes(HtmlTag& tag) {
    while (true) {
        skipBlanks();
        if (atEnd()) return;
        const char c = html_[position_];
        if (c == '>') {
            ++position_;
            return;
        }
        // Stepping over these stray characters guarantees that readName below takes at least one
        // character; otherwise the loop could stand still.
        if (c == '/' || c == '=') {
            ++position_;
            continue;
        }
        std::string name = asciiLowercase(readName(" \t\r\n\f/>="));
        skipBlanks();
        std::string value;
        if (!atEnd() && html_[position_] == '=') {
            ++position_;
            skipBlanks();
            value = readAttributeValue();
        }
        // An attribute without "=" is stored with an empty value, so hasAttribute("checked") holds
        // for a bare "checked".
        tag.attributes.emplace_back(std::move(name), std::move(value));
    }
}

std::string HtmlTagScanner::readAttributeValue() {
    if (atEnd()) return {};
    const char quote = html_[position_];
    // A "/" does not end an unquoted value, so href=/a/b is read whole.
    if (quote != '"' && quote != '\'') return HtmlText::decode(readName(" \t\r\n\f>"));
    const auto begin = position_ + 1;
    // A missing closing quote makes the value run to the end of the text; the clamps keep end + 1
    // from passing it.
    const auto end = std::min(html_.find(quote, begin), html_.size());
    position_ = std::min(end + 1, html_.size());
    return HtmlText::decode(html_.substr(begin, end - begin));
}

// Leaves the position on the stop character. The result is a view into the HTML and is empty when
// a stop comes at once.
std::string_view HtmlTagScanner::readName(std::string_view stops) {
    const auto begin = position_;
    position_ = std::min(html_.find_first_of(stops, begin), html_.size());
    return html_.substr(begin, position_ - begin);
}

void HtmlTagScanner::skipBlanks() {
    position_ = std::min(html_.find_first_not_of(blanks, position_), html_.size());
}

void HtmlTagScanner::skipPast(std::string_view marker) {
    const auto found = html_.find(marker, position_);
    position_ = found == std::string_view::npos ? html_.size() : found + marker.size();
}

bool HtmlTagScanner::startsWith(std::string_view text) const {
    return html_.substr(position_).starts_with(text);
}

}  // namespace platform
