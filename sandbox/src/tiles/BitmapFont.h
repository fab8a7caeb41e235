#pragma once

#include <functional>
#include <string_view>

namespace sandbox {

// A 5 by 7 pixel capital-letter font for map labels: A-Z, Æ Ø Å Ä Ö (small letters print as
// capitals, accented vowels as their plain letter), '-' and blanks; other characters are blanks.
namespace BitmapFont {

inline constexpr int glyphWidth = 5;
inline constexpr int glyphHeight = 7;
inline constexpr int advance = 6;

// Calls plot for every lit pixel of the text drawn from (x, y), each font pixel scale by scale
// pixels; returns the text's width in pixels.
int draw(std::string_view utf8, int x, int y, int scale, const std::function<void(int, int)>& plot);
int width(std::string_view utf8, int scale);

}  // namespace BitmapFont
}  // namespace sandbox
