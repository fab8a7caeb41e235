/*
 * Turns a command's raw words into typed values. The readers build on one another: each fetches
 * its word through word(), which checks the index, and the narrower ones refine a wider one, as
 * index() does with integer() and object() with json(). Failures all end in fail(), which throws,
 * so a caller may use a returned value without further checks.
 */
#include "Arguments.h"

#include <cmath>

#include "ScriptError.h"

namespace sim {

const std::string& Arguments::word(std::size_t index) const {
    if (!has(index)) fail("argument " + std::to_string(index + 1) + " is missing");
    return words_[index];
}

std::string Arguments::text(std::size_t index) const {
    const std::string& raw = word(index);
    // Only a leading quote asks for decoding, so Sjøgata passes unchanged while an unclosed
    // "Sjøgata is an error.
    if (!raw.starts_with('"')) return raw;
    const auto decoded = nlohmann::json::parse(raw, nullptr, false);
    if (!decoded.is_string()) fail(raw + " is not a JSON string");
    return decoded.get<std::string>();
}

double Arguments::number(std::size_t index) const {
    const std::string& text = word(index);
    std::size_t used = 0;
    double value = 0;
    try {
        // stod stops at the first character it cannot use: "12abc" gives 12 with used at 2 of 5,
        // which the comparison below refuses. It also accepts "inf" and "nan", hence the isfinite
        // test.
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !std::isfinite(value)) fail("\"" + text + "\" is not a number");
    return value;
}

double Arguments::seconds(std::size_t index) const {
    double value = 0;
    try {
        value = number(index);
    } catch (const std::exception&) {
        // Sends an unreadable number into the range check below, so it gets the same message as a
        // negative one. For a missing word, word() inside that message throws its own error
        // instead.
        value = -1;
    }
    if (value < 0) fail("\"" + word(index) + "\" is not a number of seconds");
    return value;
}

long long Arguments::integer(std::size_t index) const {
    const std::string& text = word(index);
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used, 10);
    } catch (const std::exception&) {
        used = 0;
    }
    // The zero test matters for an empty word, where used equals the size.
    if (used == 0 || used != text.size()) fail("\"" + text + "\" is not an integer");
    return value;
}

std::size_t Arguments::index(std::size_t index) const {
    const long long value = integer(index);
    if (value < 0) fail("\"" + word(index) + "\" is negative");
    return static_cast<std::size_t>(value);
}

nlohmann::json Arguments::json(std::size_t index) const {
    auto value = nlohmann::json::parse(word(index), nullptr, false);
    // Tests for discarded and not for null, because null is a valid JSON value here.
    if (value.is_discarded()) fail("\"" + word(index) + "\" is not JSON");
    return value;
}

nlohmann::json Arguments::object(std::size_t index) const {
    auto value = json(index);
    if (!value.is_object()) fail("\"" + word(index) + "\" is not a JSON object");
    return value;
}

const std::string& Arguments::choice(std::size_t index, const std::vector<std::string>& choices) const {
    const std::string& text = word(index);
    for (const auto& option : choices) {
        // Returns the stored word and not the option, since the list of choices is often a
        // temporary.
        if (text == option) return text;
    }
    std::string list;
    for (const auto& option : choices) list += (list.empty() ? "" : "|") + option;
    fail("\"" + text + "\" is not one of " + list);
}

void Arguments::expectCount(std::size_t minimum, std::size_t maximum) const {
    if (size() < minimum || size() > maximum) {
        fail(minimum == maximum ? "takes " + std::to_string(minimum) + " argument(s)"
                                : "takes " + std::to_string(minimum) + " to " + std::to_string(maximum) + " arguments");
    }
}

// Being [[noreturn]], it lets choice() end without a return statement.
void Arguments::fail(const std::string& why) const { throw ScriptError(command_ + ": " + why); }

}  // namespace sim
