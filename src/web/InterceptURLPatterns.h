#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether any pattern of the list matches the address from its start: each pattern is a
// regular expression (RE2 syntax, case-insensitive) that pages supply, so matching takes
// linear time and bounded memory whatever the pattern; a pattern that does not compile
// matches nothing. The first match ends the search; an empty list answers false.
bool containsInterceptURL(const std::vector<std::string>& patterns, std::string_view address);
