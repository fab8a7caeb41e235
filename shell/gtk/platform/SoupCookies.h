#pragma once

#include <optional>

#include <libsoup/soup.h>

#include "platform/net/Cookie.h"

namespace platform::gtk {

// Conversions between the platform's cookie and libsoup's, which WebKitGTK's cookie manager
// speaks. A cookie for a domain and its subdomains is written with a leading "." in libsoup.
std::optional<Cookie> cookieFromSoup(SoupCookie* cookie);
// A new SoupCookie (free it with soup_cookie_free).
SoupCookie* soupFromCookie(const Cookie& cookie);

}  // namespace platform::gtk
