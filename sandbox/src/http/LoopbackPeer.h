#pragma once

#include <string_view>

namespace sandbox {

// True for an IPv4 address in 127.0.0.0/8, "::1", or an IPv4-mapped loopback address.
bool isLoopbackAddress(std::string_view address);

}  // namespace sandbox
