// Feeds arbitrary bytes as Set-Cookie values, from a secure and a plain address, into a cookie
// store. Whatever is stored must be a cookie the store may hold: a name, name and value within
// the size limit, a domain the address is within, no Secure cookie from the plain address, and
// a request within its domain and path carries it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/net/CookieStore.h"

namespace {

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz_set_cookie: %s\n", what);
    std::abort();
}

void storeFrom(const char* address, const std::vector<std::string>& values) {
    platform::VirtualClock clock;
    platform::CookieStore store(clock);
    const auto url = *platform::Url::parse(address);
    store.storeSetCookie(values, url);
    for (const auto& cookie : store.allCookies()) {
        require(!cookie.name.empty(), "a cookie without a name");
        require(cookie.name.size() + cookie.value.size() <= platform::Cookie::maxNameAndValueBytes, "an oversized cookie");
        require(platform::Cookie::domainMatches("www.shop.example.co.uk", cookie.domain), "a foreign domain");
        require(!cookie.secure || platform::Cookie::isSecureScheme(url), "a Secure cookie over http");
        require(!cookie.path.empty() && cookie.path.front() == '/', "a relative path");
        if (cookie.path == "/" && !cookie.secure) {
            bool carried = false;
            for (const auto& sent : store.cookiesFor(url)) carried = carried || sent.sameIdentity(cookie);
            require(carried, "a stored cookie that a request within its domain and path does not carry");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Several values in one answer, one per line.
    std::vector<std::string> values;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find('\n', start);
        values.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    storeFrom("https://www.shop.example.co.uk/a/b", values);
    storeFrom("http://www.shop.example.co.uk/a/b", values);
    return 0;
}
