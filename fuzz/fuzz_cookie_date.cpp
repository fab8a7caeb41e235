// Feeds arbitrary bytes to the cookie-date reader: a date that comes out lies between the
// epoch (earlier dates are held to it) and the latest representable date.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/net/CookieDate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto date = platform::CookieDate::parse(text);
    if (date && (*date < std::chrono::system_clock::time_point{} || *date > platform::CookieDate::latest())) {
        std::fputs("fuzz_cookie_date: a date outside the representable range\n", stderr);
        std::abort();
    }
    return 0;
}
