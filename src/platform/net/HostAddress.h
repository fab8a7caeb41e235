#pragma once

#include <string_view>

namespace platform {

// What kind of host a URL's host text names.
class HostAddress {
public:
    // A bracketed IPv6 literal or four dot-separated decimal parts (an IPv4 address).
    static bool isIpAddress(std::string_view host);
};

}  // namespace platform
