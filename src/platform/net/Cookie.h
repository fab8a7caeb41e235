#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/Url.h"

namespace platform {

// One HTTP cookie as RFC 6265bis stores it.
struct Cookie {
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr std::size_t maxNameAndValueBytes = 4096;
    static constexpr std::size_t maxAttributeValueBytes = 1024;  // a longer value is ignored
    static constexpr std::string_view securePrefix = "__Secure-";
    static constexpr std::string_view hostPrefix = "__Host-";

    std::string name;
    std::string value;
    std::string domain;  // lower case, without a leading dot
    std::string path = "/";
    bool hostOnly = true;             // sent to exactly `domain`, not to its subdomains
    std::optional<TimePoint> expires;  // none: a session cookie
    bool secure = false;
    bool httpOnly = false;
    std::string sameSite;  // as the server wrote it; empty when absent
    TimePoint created{};

    bool isSession() const { return !expires; }
    bool isExpired(TimePoint now) const { return expires && *expires <= now; }
    // Whether a request to url at now carries this cookie.
    bool matches(const Url& url, TimePoint now) const;
    bool sameIdentity(const Cookie& other) const {
        return name == other.name && domain == other.domain && path == other.path;
    }

    // The cookie that one Set-Cookie value, received from requestUrl at now, sets; none when
    // the value is to be ignored: no "=", an empty name, name and value over 4096 bytes, a
    // Domain the host is not within or that is a public suffix, Secure over a plain
    // connection, a "__Secure-" or "__Host-" name without what its prefix promises.
    static std::optional<Cookie> fromSetCookie(std::string_view header, const Url& requestUrl,
                                               TimePoint now);

    static bool domainMatches(std::string_view host, std::string_view domain);
    static bool pathMatches(std::string_view requestPath, std::string_view cookiePath);
    static std::string defaultPath(std::string_view requestPath);
    static bool isIpAddress(std::string_view host);
    static bool isSecureScheme(const Url& url);
    static std::string canonicalHost(const Url& url);
};

}  // namespace platform
