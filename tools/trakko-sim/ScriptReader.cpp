/*
 * Splits a script into numbered lines and sorts each into command, expectation or nothing to run.
 * The two steps are independent: next() keeps the text untrimmed, and classify() ignores leading
 * space.
 */
#include "ScriptReader.h"
#include "platform/AsciiCharacter.h"

#include <cctype>
#include <string_view>

namespace sim {
namespace {

constexpr std::string_view expectMarker = "expect:";

std::string_view trimmedFront(std::string_view text) {
    while (!text.empty() && platform::isAsciiSpace(text.front())) text.remove_prefix(1);
    return text;
}

}  // namespace

std::optional<ScriptLine> ScriptReader::next() {
    std::string text;
    if (!std::getline(input_, text)) return std::nullopt;
    // Scripts with CRLF line ends would otherwise leave a carriage return on the last argument.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return ScriptLine{source_, ++number_, std::move(text)};
}

LineKind classify(const std::string& text) {
    const std::string_view rest = trimmedFront(text);
    if (rest.empty()) return {};
    if (rest.front() != '#') return {LineKind::Kind::command, {}};
    const std::string_view comment = trimmedFront(rest.substr(1));
    if (!comment.starts_with(expectMarker)) return {};
    // "# expect: ok" yields " ok": the space after the marker is kept.
    return {LineKind::Kind::expectation, std::string(comment.substr(expectMarker.size()))};
}

}  // namespace sim
