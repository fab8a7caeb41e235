/*
 * Parses the two script calls native code uses to reach a page, and builds the two URLs with which
 * a page answers or sends events. Parsing works on a string_view that shrinks from the front: the
 * call's wrapper is cut off, then each take function removes its piece if it matches. Any mismatch
 * gives nullopt for the whole call, never a partly filled result.
 */
#include "BridgeScript.h"

#include <cctype>
#include <string_view>

#include "platform/AsciiCharacter.h"
#include "platform/net/Url.h"

namespace sim::BridgeScript {
namespace {

constexpr std::string_view triggerPrefix = "Jockey.trigger(";
constexpr std::string_view callbackPrefix = "Jockey.triggerCallback(";

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && platform::isAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && platform::isAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The arguments between the call's opening and its final ");".
std::optional<std::string_view> arguments(std::string_view script, std::string_view prefix) {
    script = trimmed(script);
    if (!script.starts_with(prefix) || !script.ends_with(");")) return std::nullopt;
    // The 2 is the length of ");". For Jockey.triggerCallback("a"); that is 28 - 23 - 2 = 3
    // characters, the quoted "a". The prefix ends in "(" and so cannot overlap the ending, which
    // keeps the subtraction from going below zero.
    return script.substr(prefix.size(), script.size() - prefix.size() - 2);
}

// Takes a double-quoted JSON string off the front of text.
std::optional<std::string> takeString(std::string_view& text) {
    if (text.empty() || text.front() != '"') return std::nullopt;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            // Skips the escaped character, so the \" in "a\"b" does not end the string.
            ++i;
        } else if (text[i] == '"') {
            // The scan only finds the closing quote; the JSON parser decodes the escapes and
            // rejects invalid ones.
            auto parsed = nlohmann::json::parse(text.substr(0, i + 1), nullptr, false);
            if (!parsed.is_string()) return std::nullopt;
            text.remove_prefix(i + 1);
            return parsed.get<std::string>();
        }
    }
    return std::nullopt;
}

// Takes one comma with the spaces around it, leaving text at the start of the next argument.
bool takeSeparator(std::string_view& text) {
    text = trimmed(text);
    if (text.empty() || text.front() != ',') return false;
    text = trimmed(text.substr(1));
    return true;
}

std::optional<long long> takeInteger(std::string_view& text) {
    std::size_t size = 0;
    if (size < text.size() && text[size] == '-') ++size;
    while (size < text.size() && platform::isAsciiDigit(text[size])) ++size;
    // Refuses an argument without digits, including a lone minus sign.
    if (size == 0 || (size == 1 && text[0] == '-')) return std::nullopt;
    try {
        const long long value = std::stoll(std::string(text.substr(0, size)));
        text.remove_prefix(size);
        return value;
    } catch (const std::exception&) {
        // A number too large for long long lands here, with text left as it was.
        return std::nullopt;
    }
}

}  // namespace

std::optional<BridgeTrigger> parseTrigger(const std::string& script) {
    auto rest = arguments(script, triggerPrefix);
    if (!rest) return std::nullopt;
    BridgeTrigger trigger;
    auto type = takeString(*rest);
    if (!type || !takeSeparator(*rest)) return std::nullopt;
    auto id = takeInteger(*rest);
    if (!id || !takeSeparator(*rest)) return std::nullopt;
    trigger.type = std::move(*type);
    trigger.id = *id;
    // All that remains is the payload, so commas inside it need no care, and stray text after it
    // makes the parse fail. A payload of null is accepted.
    trigger.payload = nlohmann::json::parse(*rest, nullptr, false);
    if (trigger.payload.is_discarded()) return std::nullopt;
    return trigger;
}

std::optional<std::string> parseTriggerCallback(const std::string& script) {
    auto rest = arguments(script, callbackPrefix);
    if (!rest) return std::nullopt;
    auto id = takeString(*rest);
    if (!id || !trimmed(*rest).empty()) return std::nullopt;
    return id;
}

std::string eventURL(long long id, const std::string& type, const nlohmann::json& payload) {
    const nlohmann::json envelope = {{"id", id}, {"type", type}, {"payload", payload}};
    // The identifier is written twice, in the path and in the envelope, and both come from the
    // same argument.
    return "jockey://event/" + std::to_string(id) + "?" + platform::Url::encodeFormComponent(envelope.dump());
}

std::string callbackURL(long long id) { return "jockey://callback/" + std::to_string(id); }

}  // namespace sim::BridgeScript
