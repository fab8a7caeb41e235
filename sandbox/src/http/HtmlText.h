#pragma once

#include <string>
#include <string_view>

namespace sandbox {

// Text made safe for HTML element content and quoted attribute values.
std::string htmlEscape(std::string_view text);

}  // namespace sandbox
