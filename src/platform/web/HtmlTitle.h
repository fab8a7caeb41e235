#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text of a page's first "title" element, blanks collapsed and trimmed; "" when none.
std::string htmlTitle(std::string_view html);

}  // namespace platform
