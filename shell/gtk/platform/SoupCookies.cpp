/*
 * Translates cookies field by field in both directions between the platform's type and libsoup's.
 * The two differ in how they mark a cookie that covers subdomains: a flag on one side, a leading
 * dot in the domain on the other. Missing optional fields get defaults on the way in, and an
 * absent expiry stays absent both ways.
 */
#include "gtk/platform/SoupCookies.h"

#include <string>

#include "platform/AsciiCase.h"

namespace platform::gtk {
namespace {

std::string sameSiteText(SoupSameSitePolicy policy) {
    switch (policy) {
    case SOUP_SAME_SITE_POLICY_LAX: return "Lax";
    case SOUP_SAME_SITE_POLICY_STRICT: return "Strict";
    case SOUP_SAME_SITE_POLICY_NONE: return "None";
    }
    return {};
}

// Case is ignored, and text other than "lax" or "strict" becomes the NONE policy.
SoupSameSitePolicy sameSitePolicy(const std::string& text) {
    const std::string value = asciiLowercase(text);
    if (value == "lax") return SOUP_SAME_SITE_POLICY_LAX;
    if (value == "strict") return SOUP_SAME_SITE_POLICY_STRICT;
    return SOUP_SAME_SITE_POLICY_NONE;
}

}  // namespace

std::optional<Cookie> cookieFromSoup(SoupCookie* soup) {
    const char* name = soup_cookie_get_name(soup);
    const char* domain = soup_cookie_get_domain(soup);
    // A cookie without a name or domain pointer is refused; the check for an empty domain also
    // makes reading the first character below valid.
    if (name == nullptr || domain == nullptr || *domain == '\0') return std::nullopt;
    Cookie cookie;
    cookie.name = name;
    const char* value = soup_cookie_get_value(soup);
    cookie.value = value ? value : "";
    std::string host = asciiLowercase(domain);
    // ".Example.com" becomes domain "example.com" with hostOnly false, while "example.com" keeps
    // its text with hostOnly true.
    cookie.hostOnly = host.front() != '.';
    if (!cookie.hostOnly) host.erase(0, 1);
    cookie.domain = host;
    const char* path = soup_cookie_get_path(soup);
    cookie.path = path && *path ? path : "/";
    if (GDateTime* expires = soup_cookie_get_expires(soup)) {
        cookie.expires = Cookie::TimePoint{std::chrono::seconds{g_date_time_to_unix(expires)}};
    }
    cookie.secure = soup_cookie_get_secure(soup);
    cookie.httpOnly = soup_cookie_get_http_only(soup);
    cookie.sameSite = sameSiteText(soup_cookie_get_same_site_policy(soup));
    return cookie;
}

SoupCookie* soupFromCookie(const Cookie& cookie) {
    const std::string domain = cookie.hostOnly ? cookie.domain : "." + cookie.domain;
    // A maximum age of -1 makes a session cookie, which it remains unless an expiry is set below.
    SoupCookie* soup = soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(), domain.c_str(),
                                       cookie.path.c_str(), -1);
    if (cookie.expires) {
        // Fractions of a second are dropped, as the Unix time given to GLib counts whole seconds.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(cookie.expires->time_since_epoch());
        GDateTime* expires = g_date_time_new_from_unix_utc(seconds.count());
        soup_cookie_set_expires(soup, expires);
        g_date_time_unref(expires);
    }
    soup_cookie_set_secure(soup, cookie.secure);
    soup_cookie_set_http_only(soup, cookie.httpOnly);
    // An empty text leaves the policy libsoup gave the new cookie.
    if (!cookie.sameSite.empty()) soup_cookie_set_same_site_policy(soup, sameSitePolicy(cookie.sameSite));
    return soup;
}

}  // namespace platform::gtk
