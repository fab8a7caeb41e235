/*
 * Turns a Set-Cookie value into a cookie and decides which requests carry it. fromSetCookie splits
 * off the name and value, collects the attributes as written, and then resolves them against the
 * request's host, path and time. A check that fails there drops the whole cookie, while a
 * malformed attribute alone is mostly just passed over. matches later tests a cookie against a
 * request, using the same host, domain and scheme rules as the parsing.
 */
#include "platform/net/Cookie.h"

#include <algorithm>
#include <cctype>

#include "platform/AsciiCase.h"
#include "platform/net/CookieDate.h"
#include "platform/net/HostAddress.h"
#include "platform/net/PublicSuffix.h"

namespace platform {
namespace {

// Returns a view into the caller's text, so that text must outlive the result.
std::string_view trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Control characters could end the header line or the cookie pair they are written into.
bool hasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without this cast. Tab is let through.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 ? c != '\t' : u == 0x7F;
    });
}

// Accepts digits with an optional leading minus: "-5" gives 0, while "", "-", "+5" and "1.5" give
// none.
std::optional<long long> maxAgeOf(std::string_view value) {
    if (value.empty()) return std::nullopt;
    const bool negative = value.front() == '-';
    const std::string_view digits = negative ? value.substr(1) : value;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    if (negative) return 0;
    long long seconds = 0;
    for (char c : digits) {
        // Capping at every step keeps the multiplication from overflowing, however many digits
        // arrive.
        seconds = std::min<long long>(seconds * 10 + (c - '0'), 1'000'000'000'000LL);
    }
    return seconds;
}

struct Attributes {
    std::optional<Cookie::TimePoint> expires;
    std::optional<long long> maxAge;
    std::optional<std::string> domain;
    std::optional<std::string> path;
    bool secure = false;
    bool httpOnly = false;
    std::string sameSite;
};

// When an attribute is repeated, the last usable one counts. An unreadable Expires or Max-Age, an
// empty Domain or an over-long value leaves the earlier one in place.
void readAttribute(Attributes& attributes, std::string_view name, std::string_view value) {
    if (value.size() > Cookie::maxAttributeValueBytes) return;
    const std::string key = asciiLowercase(name);
    if (key == "expires") {
        if (auto date = CookieDate::parse(value)) attributes.expires = date;
    } else if (key == "max-age") {
        if (auto seconds = maxAgeOf(value)) attributes.maxAge = seconds;
    } else if (key == "domain") {
        if (!value.empty()) attributes.domain = asciiLowercase(value.front() == '.' ? value.substr(1) : value);
    } else if (key == "path") {
        // Unlike the others, an unusable Path clears an earlier one: "Path=/a; Path=b" ends with
        // none, and the default path applies.
        attributes.path = (value.empty() || value.front() != '/') ? std::optional<std::string>()
                                                                  : std::optional(std::string(value));
    } else if (key == "secure") {
        attributes.secure = true;
    } else if (key == "httponly") {
        attributes.httpOnly = true;
    } else if (key == "samesite") {
        attributes.sameSite = std::string(value);
    }
}

Attributes readAttributes(std::string_view rest) {
    Attributes attributes;
    while (!rest.empty()) {
        const auto semicolon = rest.find(';');
        const std::string_view item = rest.substr(0, semicolon);
        rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
        // Only the first "=" splits, so a value may contain more of them. An item without one,
        // such as "Secure", gets an empty value.
        const auto eq = item.find('=');
        readAttribute(attributes, trim(item.substr(0, eq)),
                      eq == std::string_view::npos ? std::string_view() : trim(item.substr(eq + 1)));
    }
    return attributes;
}

std::optional<Cookie::TimePoint> expiryOf(const Attributes& attributes, Cookie::TimePoint now) {
    using namespace std::chrono;
    // Max-Age wins over Expires, whichever was written first.
    if (attributes.maxAge) {
        // The clock's epoch lies in the past, so the cookie counts as expired. It is still
        // returned, not turned into none.
        if (*attributes.maxAge <= 0) return Cookie::TimePoint{};
        // Compares against the time left before adding. The cap of 10^12 seconds is 10^21
        // nanoseconds, which would overflow a 64-bit clock that counts in nanoseconds.
        const auto room = duration_cast<seconds>(CookieDate::latest() - now).count();
        if (room <= 0 || *attributes.maxAge >= room) return CookieDate::latest();
        return now + seconds{*attributes.maxAge};
    }
    return attributes.expires;
}

// Sets domain and hostOnly; false when the cookie must be ignored. A public suffix is only
// accepted as the host itself, and then for that host alone.
bool applyDomain(Cookie& cookie, const std::optional<std::string>& domain, const std::string& host) {
    if (!domain || domain->empty() || (*domain == host && PublicSuffix::isPublicSuffix(*domain))) {
        cookie.domain = host;
        cookie.hostOnly = true;
        return true;
    }
    // For the host "shop.example.com", Domain "example.com" is accepted and "other.example.com"
    // refused. A Domain equal to the host gets here too unless it is a public suffix, and then
    // subdomains receive the cookie as well.
    if (PublicSuffix::isPublicSuffix(*domain) || !Cookie::domainMatches(host, *domain)) return false;
    cookie.domain = *domain;
    cookie.hostOnly = false;
    return true;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && asciiLowercase(text.substr(0, prefix.size())) == asciiLowercase(prefix);
}

// The "__Secure-" and "__Host-" name prefixes promise how the cookie was set.
bool keepsItsPrefix(const Cookie& cookie, const Attributes& attributes, bool fromSecureOrigin) {
    const bool secured = cookie.secure && fromSecureOrigin;
    if (startsWithIgnoringCase(cookie.name, Cookie::hostPrefix)) {
        // Looks at the path as written, so a default path that happens to be "/" is not enough.
        // The Domain test is separate because applyDomain can set hostOnly even when a Domain was
        // given.
        return secured && cookie.hostOnly && !attributes.domain && attributes.path == "/";
    }
    if (startsWithIgnoringCase(cookie.name, Cookie::securePrefix)) return secured;
    return true;
}

}  // namespace

std::string Cookie::canonicalHost(const Url& url) { return asciiLowercase(url.host()); }

bool Cookie::isIpAddress(std::string_view host) { return HostAddress::isIpAddress(host); }

// Compares bytes, so both sides must already be lower case. An IP address matches only itself.
bool Cookie::domainMatches(std::string_view host, std::string_view domain) {
    if (host == domain) return true;
    if (isIpAddress(host) || domain.empty() || host.size() <= domain.size()) return false;
    // The dot keeps the match on a label boundary: "a.example.com" is within "example.com", but
    // "badexample.com" is not.
    return host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

bool Cookie::pathMatches(std::string_view requestPath, std::string_view cookiePath) {
    if (requestPath == cookiePath) return true;
    if (!requestPath.starts_with(cookiePath)) return false;
    // The index is in range, since a path that starts with cookiePath without equalling it is
    // longer. "/docs" covers "/docs/a" but not "/docsets".
    return cookiePath.ends_with('/') || requestPath[cookiePath.size()] == '/';
}

// Cuts at the last slash: "/a/b" gives "/a", "/a/" gives "/a", and "/a" gives "/".
std::string Cookie::defaultPath(std::string_view requestPath) {
    if (requestPath.empty() || requestPath.front() != '/') return "/";
    const auto last = requestPath.rfind('/');
    if (last == 0) return "/";
    return std::string(requestPath.substr(0, last));
}

bool Cookie::isSecureScheme(const Url& url) { return url.scheme() == "https" || url.scheme() == "wss"; }

// httpOnly and sameSite play no part in the answer.
bool Cookie::matches(const Url& url, TimePoint now) const {
    if (isExpired(now)) return false;
    if (secure && !isSecureScheme(url)) return false;
    const std::string host = canonicalHost(url);
    if (hostOnly ? host != domain : !domainMatches(host, domain)) return false;
    return pathMatches(url.path(), path);
}

std::optional<Cookie> Cookie::fromSetCookie(std::string_view header, const Url& requestUrl, TimePoint now) {
    const auto semicolon = header.find(';');
    const std::string_view pair = header.substr(0, semicolon);
    // Searched only before the first semicolon, so an "=" in an attribute does not count. "a=b=c"
    // gives the name "a" and the value "b=c".
    const auto eq = pair.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    Cookie cookie;
    cookie.name = std::string(trim(pair.substr(0, eq)));
    cookie.value = std::string(trim(pair.substr(eq + 1)));
    if (cookie.name.empty() || hasControl(cookie.name) || hasControl(cookie.value)) return std::nullopt;
    if (cookie.name.size() + cookie.value.size() > maxNameAndValueBytes) return std::nullopt;

    const Attributes attributes =
        readAttributes(semicolon == std::string_view::npos ? std::string_view() : header.substr(semicolon + 1));
    // Has to run before keepsItsPrefix, which reads the hostOnly set here.
    if (!applyDomain(cookie, attributes.domain, canonicalHost(requestUrl))) return std::nullopt;
    cookie.path = attributes.path.value_or(defaultPath(requestUrl.path()));
    cookie.expires = expiryOf(attributes, now);
    cookie.secure = attributes.secure;
    cookie.httpOnly = attributes.httpOnly;
    cookie.sameSite = attributes.sameSite;
    cookie.created = now;
    const bool fromSecureOrigin = isSecureScheme(requestUrl);
    if (cookie.secure && !fromSecureOrigin) return std::nullopt;
    if (!keepsItsPrefix(cookie, attributes, fromSecureOrigin)) return std::nullopt;
    return cookie;
}

}  // namespace platform
