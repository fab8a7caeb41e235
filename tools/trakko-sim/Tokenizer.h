#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Splits a script line into words at blanks. A word that holds JSON keeps its blanks: text
// inside brackets ("{...}", "[...]") and double-quoted strings belongs to the word it starts
// in. A "#" at the start of a word, outside brackets and strings, ends the line (a comment).
// Unbalanced brackets or an unterminated string are a ScriptError.
std::vector<std::string> splitWords(std::string_view line);

}  // namespace sim
