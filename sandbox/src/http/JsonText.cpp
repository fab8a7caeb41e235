/*
 * Writes JSON on a single line and parses it without throwing on malformed text.
 */
#include "http/JsonText.h"

namespace sandbox {

std::string jsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string scriptSafeJsonText(const nlohmann::json& value) {
    const std::string text = jsonText(value);
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // In serialised JSON a "<" occurs only inside strings, where the escape parses back to the
        // same character.
        if (c == '<') {
            out += "\\u003c";
        } else {
            out += c;
        }
    }
    return out;
}

nlohmann::json parseJson(const std::string& text) {
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace sandbox
