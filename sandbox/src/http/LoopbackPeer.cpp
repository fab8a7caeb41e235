/*
 * Decides from the textual address alone whether a peer is local, trying IPv4 first and then IPv6.
 */
#include "http/LoopbackPeer.h"

#include <arpa/inet.h>

#include <string>

namespace sandbox {

bool isLoopbackAddress(std::string_view address) {
    constexpr std::string_view kMapped = "::ffff:";
    if (address.substr(0, kMapped.size()) == kMapped) address.remove_prefix(kMapped.size());
    const std::string text(address);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    return inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

}  // namespace sandbox
