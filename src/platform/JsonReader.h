#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace platform {

// The one reader of JSON from outside the program (service answers, pages, files, archives):
// values nested more than the limit below the top-level value are refused, since copying or writing them would recurse
// past the stack, and a failure is a plain message instead of an exception.
class JsonReader {
public:
    static constexpr int defaultMaximumDepth = 512;

    // The value, or why the text is none: the parser's message with its position, or the depth.
    static std::variant<nlohmann::json, std::string> read(std::string_view text,
                                                          int maximumDepth = defaultMaximumDepth);
    // The value, or none.
    static std::optional<nlohmann::json> value(std::string_view text, int maximumDepth = defaultMaximumDepth);
};

}  // namespace platform
