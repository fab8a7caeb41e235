#pragma once

#include <string>
#include <string_view>

namespace platform {

// The public suffix list (libpsl: the newest of its built-in list and the system's copy).
// Domains are lower-case ASCII without a trailing dot.
class PublicSuffix {
public:
    // Whether cookies may not be set for the domain: "co.uk", "github.io", an unlisted
    // top-level label ("corp"). IP addresses are not suffixes.
    static bool isPublicSuffix(std::string_view domain);
    // The part of host one owner controls ("example.co.uk" for "www.example.co.uk"); the host
    // itself for an IP address, a public suffix or a single label.
    static std::string registrableDomain(std::string_view host);
};

}  // namespace platform
