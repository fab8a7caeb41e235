#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace platform {

// The cookie-date algorithm of RFC 6265 (section 5.1.1): reads the lenient dates that servers
// put in "Expires" ("Wed, 21 Oct 2015 07:28:00 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
// "Sun Nov  6 08:49:37 1994").
class CookieDate {
public:
    static std::optional<std::chrono::system_clock::time_point> parse(std::string_view text);
    // Dates are held to this latest instant so that far-future expiries stay representable.
    static std::chrono::system_clock::time_point latest();
};

}  // namespace platform
