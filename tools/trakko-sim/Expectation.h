#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "JsonPath.h"

namespace sim {

// One expected outcome of a script, written "# expect: <path> <op> <JSON value>" after a
// "dump"; it is checked against that dump. The operators: "=" and "!=" (numbers by value),
// "contains" and "!contains" (see jsonContains), "mentions" and "!mentions" (a string at any
// depth holds the text given as a JSON string), and "<", "<=", ">", ">=" between numbers.
// A path that selects nothing fails every operator but the negated ones.
class Expectation {
public:
    enum class Operator {
        equal,
        notEqual,
        contains,
        notContains,
        mentions,
        notMentions,
        less,
        lessOrEqual,
        greater,
        greaterOrEqual
    };

    // The expectation in the text after "expect:", or a ScriptError.
    static Expectation parse(std::string_view text);

    // None when the dump meets it; otherwise what the dump held instead.
    std::optional<std::string> check(const nlohmann::json& dump) const;

    const std::string& text() const { return text_; }

private:
    Expectation(std::string text, JsonPath path, Operator op, nlohmann::json value);
    bool holds(const std::optional<nlohmann::json>& actual) const;

    std::string text_;
    JsonPath path_;
    Operator operator_;
    nlohmann::json value_;
};

}  // namespace sim
