#pragma once

#include <optional>
#include <string>

namespace platform {
class CookieStore;
}

// The identity service's session cookie, by which the hosted pages recognise a logged-in user.
namespace SessionCookie {
inline constexpr const char* name = "_ravnorid_session";
}

// Whether the store holds a cookie whose lower-cased name is "_ravnorid_session" and whose
// lower-cased domain equals cookieDomain (compared as given: a domain written with capital
// letters matches nothing). Expiry is not examined; no domain matches nothing.
bool rvn_hasSessionCookie(const platform::CookieStore& store, const std::optional<std::string>& cookieDomain);
// The same, with the build setting "ravnorIdCookieDomain".
bool rvn_hasSessionCookie(const platform::CookieStore& store);
// The same for the current environment's shared HTTP cookie store.
bool rvn_hasSessionCookie();
