/*
 * Looks for the session cookie by scanning a cookie store. The shorter overloads only fill in
 * defaults, first the store and then the domain, so the matching rule lives in the two-argument
 * one.
 */
#include "auth/SessionCookie.h"

#include <algorithm>
#include <cctype>

#include "app/BuildSettings.h"
#include "platform/AsciiCase.h"
#include "platform/Environment.h"
#include "platform/net/CookieStore.h"

namespace {

}  // namespace

bool rvn_hasSessionCookie(const platform::CookieStore& store, const std::optional<std::string>& cookieDomain) {
    if (!cookieDomain) return false;
    const auto cookies = store.allCookies();
    return std::any_of(cookies.begin(), cookies.end(), [&cookieDomain](const platform::Cookie& cookie) {
        if (cookie.name.empty() || cookie.domain.empty()) return false;
        // Only the cookie's side is lower-cased: ".Example.com" in the store matches a
        // cookieDomain of ".example.com", not one of ".Example.com".
        return platform::asciiLowercase(cookie.name) == SessionCookie::name && platform::asciiLowercase(cookie.domain) == *cookieDomain;
    });
}

bool rvn_hasSessionCookie(const platform::CookieStore& store) {
    return rvn_hasSessionCookie(store, BuildSettings::string(BuildSettings::ravnorIdCookieDomain));
}

bool rvn_hasSessionCookie() { return rvn_hasSessionCookie(platform::Environment::current().sharedCookieStore()); }
