#pragma once

#include <string>
#include <string_view>

namespace platform {

// Case handling for people's text (names, search text), by Unicode's rules and whatever the
// process's locale. Text that is not UTF-8 is handled byte by byte, ASCII letters only.
std::string unicodeCaseFolded(std::string_view text);
// The first character of the text, upper-cased; empty for empty text.
std::string upperCasedFirstCharacter(std::string_view text);

}  // namespace platform
