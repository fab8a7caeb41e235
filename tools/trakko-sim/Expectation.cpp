/*
 * Turns a line of text into a path, an operator and a JSON value, and later tests them against a
 * dump. parse() rejects bad input with a ScriptError, so holds() can count on a known operator and
 * on a string value for the two "mentions" operators. check() selects the actual value by the
 * path, lets holds() decide, and on failure returns that value as text for the report.
 */
#include "Expectation.h"

#include <array>
#include <utility>

#include "JsonMatch.h"
#include "ScriptError.h"
#include "Tokenizer.h"

namespace sim {
namespace {

// Words are compared whole, so the order of entries does not matter: "<" cannot match the word
// "<=".
constexpr std::array<std::pair<std::string_view, Expectation::Operator>, 10> operators{{
    {"=", Expectation::Operator::equal},
    {"!=", Expectation::Operator::notEqual},
    {"contains", Expectation::Operator::contains},
    {"!contains", Expectation::Operator::notContains},
    {"mentions", Expectation::Operator::mentions},
    {"!mentions", Expectation::Operator::notMentions},
    {"<", Expectation::Operator::less},
    {"<=", Expectation::Operator::lessOrEqual},
    {">", Expectation::Operator::greater},
    {">=", Expectation::Operator::greaterOrEqual},
}};

std::optional<Expectation::Operator> operatorNamed(const std::string& word) {
    for (const auto& [name, op] : operators) {
        if (word == name) return op;
    }
    return std::nullopt;
}

// Joins the words from index from up to but not including to, with one blank between them.
std::string joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) text += (text.empty() ? "" : " ") + words[i];
    return text;
}

// Gives false when either side is not a number. The default branch stands for greaterOrEqual, the
// only other operator that holds() passes on.
bool compareNumbers(const nlohmann::json& actual, const nlohmann::json& wanted, Expectation::Operator op) {
    if (!actual.is_number() || !wanted.is_number()) return false;
    const double a = actual.get<double>();
    const double b = wanted.get<double>();
    switch (op) {
        case Expectation::Operator::less: return a < b;
        case Expectation::Operator::lessOrEqual: return a <= b;
        case Expectation::Operator::greater: return a > b;
        default: return a >= b;
    }
}

}  // namespace

Expectation::Expectation(std::string text, JsonPath path, Operator op, nlohmann::json value)
    : text_(std::move(text)), path_(std::move(path)), operator_(op), value_(std::move(value)) {}

Expectation Expectation::parse(std::string_view text) {
    const auto words = splitWords(text);
    std::size_t at = 0;
    while (at < words.size() && !operatorNamed(words[at])) ++at;
    // The first word that is an operator divides the line, so operators after it belong to the
    // value: in a.b = "x > y" the split is at "=", index 1. Index 0 means there is no path; an
    // operator in last place, or none at all, means there is no value.
    if (at == 0 || at + 1 >= words.size()) {
        throw ScriptError("an expectation is \"<path> <operator> <JSON value>\"");
    }
    const std::string valueText = joined(words, at + 1, words.size());
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value and is
    // reported as a ScriptError with its text.
    auto value = nlohmann::json::parse(valueText, nullptr, false);
    if (value.is_discarded()) throw ScriptError("expected value is not JSON: " + valueText);
    const Operator op = *operatorNamed(words[at]);
    // Checked here because holds() calls get<std::string>() on the value, which throws for any
    // other JSON type.
    if ((op == Operator::mentions || op == Operator::notMentions) && !value.is_string()) {
        throw ScriptError("\"" + words[at] + "\" takes a JSON string");
    }
    return Expectation(joined(words, 0, words.size()), JsonPath::parse(joined(words, 0, at)), op, std::move(value));
}

std::optional<std::string> Expectation::check(const nlohmann::json& dump) const {
    const auto actual = path_.select(dump);
    if (holds(actual)) return std::nullopt;
    // "nothing" means the path selected no value, which differs from a selected JSON null, printed
    // as "null".
    return actual ? actual->dump() : std::string("nothing");
}

// The negated operators test !actual first, which lets them hold for an absent value and keeps the
// dereference valid. The number comparisons have no such negation: for a selected string, both "<
// 3" and ">= 3" fail.
bool Expectation::holds(const std::optional<nlohmann::json>& actual) const {
    switch (operator_) {
        case Operator::equal: return actual && *actual == value_;
        case Operator::notEqual: return !actual || *actual != value_;
        case Operator::contains: return actual && jsonContains(*actual, value_);
        case Operator::notContains: return !actual || !jsonContains(*actual, value_);
        case Operator::mentions: return actual && jsonMentions(*actual, value_.get<std::string>());
        case Operator::notMentions: return !actual || !jsonMentions(*actual, value_.get<std::string>());
        default: return actual && compareNumbers(*actual, value_, operator_);
    }
}

}  // namespace sim
