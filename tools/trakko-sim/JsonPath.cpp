/*
 * Parses a path text once into a list of steps plus an optional filter, and then applies it to any
 * number of JSON values. parse() splits off the filter at the bar, and turns the remainder into
 * steps from left to right, throwing a ScriptError at the first problem. select() has walk()
 * follow the steps and hands what it finds to filtered(). A path that does not fit the value gives
 * no result rather than an error.
 */
#include "JsonPath.h"

#include <cctype>

#include "platform/AsciiCharacter.h"
#include "JsonMatch.h"
#include "ScriptError.h"

namespace sim {
namespace {

bool isNameCharacter(char c) {
    return platform::isAsciiAlnum(c) || c == '_' || c == '-' || c == '$';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && platform::isAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && platform::isAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

[[noreturn]] void bad(std::string_view text, const std::string& why) {
    throw ScriptError("bad path \"" + std::string(text) + "\": " + why);
}

// The length of the JSON string literal at the start of text.
std::size_t quotedLength(std::string_view text) {
    // Starts behind the opening quote. A backslash skips the character after it, so an escaped
    // quote does not end the literal; 0 means that no closing quote was found.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return 0;
}

}  // namespace

JsonPath JsonPath::parse(std::string_view text) {
    JsonPath path;
    path.text_ = std::string(trimmed(text));
    // The views below point into the path's own copy of the text, so text_ must not change until
    // parsing ends.
    std::string_view rest = path.text_;
    if (const auto bar = rest.find('|'); bar != std::string_view::npos) {
        // The filter is parsed before the steps, so with mistakes in both, the filter's is the one
        // reported.
        path.parseFilter(trimmed(rest.substr(bar + 1)));
        rest = trimmed(rest.substr(0, bar));
    }
    if (rest.empty() || rest.front() != '.') bad(path.text_, "a path starts with \".\"");
    // Without this exit the loop would take the lone dot for the start of a member and miss its
    // name. With no steps, walk() returns the whole value.
    if (rest == ".") return path;
    while (!rest.empty()) {
        if (rest.front() == '.') {
            rest.remove_prefix(1);
            std::string name;
            if (!rest.empty() && rest.front() == '"') {
                const std::size_t size = quotedLength(rest);
                if (size == 0) bad(path.text_, "unterminated member name");
                // With exceptions turned off, a malformed literal comes back as a discarded value,
                // which is not a string and so fails the next check.
                auto parsed = nlohmann::json::parse(rest.substr(0, size), nullptr, false);
                if (!parsed.is_string()) bad(path.text_, "bad member name");
                name = parsed.get<std::string>();
                rest.remove_prefix(size);
            } else {
                std::size_t size = 0;
                while (size < rest.size() && isNameCharacter(rest[size])) ++size;
                if (size == 0) bad(path.text_, "a member name is missing");
                name = std::string(rest.substr(0, size));
                rest.remove_prefix(size);
            }
            path.steps_.emplace_back(Member{std::move(name)});
        } else if (rest.front() == '[') {
            // For "[12]" the bracket closes at 3, so the text inside is the 2 characters from
            // position 1.
            const auto close = rest.find(']');
            if (close == std::string_view::npos) bad(path.text_, "\"[\" without \"]\"");
            const std::string inside(trimmed(rest.substr(1, close - 1)));
            if (inside == "*") {
                path.steps_.emplace_back(Each{});
            } else {
                std::size_t used = 0;
                long long index = 0;
                // stoll stops at the first character that is no digit: "1x" uses 1 of 2 characters
                // and is refused below. Text without digits or out of range throws, and the 0 set
                // then cannot equal the size of a text that is not empty.
                try {
                    index = std::stoll(inside, &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                if (inside.empty() || used != inside.size()) bad(path.text_, "an index is an integer or *");
                path.steps_.emplace_back(Index{index});
            }
            rest.remove_prefix(close + 1);
        } else {
            bad(path.text_, "expected \".\" or \"[\"");
        }
    }
    return path;
}

void JsonPath::parseFilter(std::string_view text) {
    constexpr std::string_view countOpen = "count(";
    if (text == "length") {
        filter_ = Filter::length;
        return;
    }
    // Passing both tests takes at least 7 characters, so the length computed below cannot drop
    // under zero. For "count(5)", 8 - 6 - 1 leaves the one character "5".
    if (!text.starts_with(countOpen) || !text.ends_with(")")) bad(text_, "the filters are \"length\" and \"count(<JSON>)\"");
    countPattern_ = nlohmann::json::parse(text.substr(countOpen.size(), text.size() - countOpen.size() - 1), nullptr, false);
    if (countPattern_.is_discarded()) bad(text_, "count() needs a JSON value");
    filter_ = Filter::count;
}

std::optional<nlohmann::json> JsonPath::select(const nlohmann::json& value) const {
    auto found = walk(value, 0);
    if (!found) return found;
    return filtered(*found);
}

// Follows the steps from the given position on, moving a pointer through the value so that only
// the end result is copied. The position lets "[*]" run the remaining steps on each element by
// recursion.
std::optional<nlohmann::json> JsonPath::walk(const nlohmann::json& value, std::size_t from) const {
    const nlohmann::json* current = &value;
    for (std::size_t i = from; i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        if (const auto* member = std::get_if<Member>(&step)) {
            if (!current->is_object()) return std::nullopt;
            const auto found = current->find(member->name);
            if (found == current->end()) return std::nullopt;
            current = &*found;
        } else if (const auto* index = std::get_if<Index>(&step)) {
            if (!current->is_array()) return std::nullopt;
            const auto size = static_cast<long long>(current->size());
            // With 3 elements, -1 becomes 2, while -4 becomes -1 and selects nothing.
            const long long at = index->index < 0 ? size + index->index : index->index;
            if (at < 0 || at >= size) return std::nullopt;
            current = &(*current)[static_cast<std::size_t>(at)];
        } else {
            if (!current->is_array()) return std::nullopt;
            // Elements where the rest of the path leads nowhere are dropped: ".a[*].b" on {"a":
            // [{"b": 1}, {"c": 2}]} gives [1]. An empty array gives an empty array, not a missing
            // value, and a second "[*]" nests its arrays instead of flattening them. The recursion
            // has used up the remaining steps, hence the return inside the loop.
            nlohmann::json mapped = nlohmann::json::array();
            for (const auto& element : *current) {
                if (auto found = walk(element, i + 1)) mapped.push_back(std::move(*found));
            }
            return mapped;
        }
    }
    return *current;
}

std::optional<nlohmann::json> JsonPath::filtered(const nlohmann::json& value) const {
    // Runs once on the final result, so after "[*]" a length counts the elements that were found,
    // not those of the source array.
    switch (filter_) {
        case Filter::none: return value;
        case Filter::length:
            if (value.is_array() || value.is_object()) return value.size();
            // Counts bytes, so a character outside ASCII adds more than 1.
            if (value.is_string()) return value.get_ref<const std::string&>().size();
            return std::nullopt;
        case Filter::count: {
            if (!value.is_array()) return std::nullopt;
            std::size_t count = 0;
            for (const auto& element : value) count += jsonIncludes(element, countPattern_) ? 1 : 0;
            return count;
        }
    }
    return std::nullopt;
}

}  // namespace sim
