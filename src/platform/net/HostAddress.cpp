/*
 * Tells IP address hosts from names by their characters alone, without any lookup.
 */
#include "platform/net/HostAddress.h"

namespace platform {

bool HostAddress::isIpAddress(std::string_view host) {
    if (!host.empty() && host.front() == '[') return true;
    if (host.empty() || host.back() == '.') return false;
    // Starts at one because three dots separate four parts: 10.0.0.1.
    int parts = 1;
    for (char c : host) {
        if (c == '.') {
            ++parts;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return parts == 4;
}

}  // namespace platform
