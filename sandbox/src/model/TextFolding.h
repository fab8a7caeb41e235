#pragma once

#include <string>
#include <vector>

namespace sandbox {

// Lower case for ASCII and the Latin-1 letters (Æ Ø Å Ä Ö É ...) in UTF-8; other bytes stay.
std::string foldCase(std::string text);
// The blank-separated words of a text.
std::vector<std::string> splitWords(const std::string& text);

}  // namespace sandbox
