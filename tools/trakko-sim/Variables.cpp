/*
 * Builds the result from left to right and never rescans an inserted value, so a "${" inside a
 * value stays literal.
 */
#include "Variables.h"

#include "ScriptError.h"

namespace sim {

std::string expandVariables(std::string_view text, const VariableLookup& lookup) {
    std::string result;
    std::size_t from = 0;
    while (true) {
        const auto start = text.find("${", from);
        if (start == std::string_view::npos) break;
        const auto end = text.find('}', start + 2);
        if (end == std::string_view::npos) throw ScriptError("\"${\" without \"}\"");
        const std::string name(text.substr(start + 2, end - start - 2));
        // An empty lookup function makes every name unknown.
        const auto value = lookup ? lookup(name) : std::nullopt;
        if (!value) throw ScriptError("unknown variable ${" + name + "}");
        result.append(text.substr(from, start - from));
        result += *value;
        // For "a${x}b", start is 1 and end is 4, so copying resumes at 5 with "b".
        from = end + 1;
    }
    result.append(text.substr(from));
    return result;
}

}  // namespace sim
