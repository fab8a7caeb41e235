#pragma once

#include <string>
#include <string_view>

namespace platform {

// Case folding for the ASCII names of protocols and markup (schemes, hosts, header, cookie and
// tag names): only A-Z change, whatever the process's locale.
std::string asciiLowercase(std::string_view text);
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace platform
