#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/net/Cookie.h"
#include "platform/net/Url.h"

namespace platform {

// Cookies by (name, domain, path), with RFC 6265 acceptance, expiry and matching. Safe to use
// from any thread. The clock must outlive the store.
class CookieStore {
public:
    explicit CookieStore(const Clock& clock) : clock_(clock) {}
    CookieStore(const CookieStore&) = delete;
    CookieStore& operator=(const CookieStore&) = delete;

    // The cookies that Set-Cookie values received from url set (nothing is stored).
    std::vector<Cookie> cookiesFromSetCookie(const std::vector<std::string>& values, const Url& url) const;
    // Parses and stores; an already expired cookie removes the one it names.
    void storeSetCookie(const std::vector<std::string>& values, const Url& url);

    // Adds or replaces (the replacement keeps the original creation time).
    void setCookie(const Cookie& cookie);
    void setCookies(const std::vector<Cookie>& cookies);

    // The cookies a request to url carries: longer paths first, then older ones first.
    std::vector<Cookie> cookiesFor(const Url& url) const;
    // "name=value; name2=value2" for url, or none when no cookie matches.
    std::optional<std::string> cookieHeaderFor(const Url& url) const;

    // Every unexpired cookie, oldest first.
    std::vector<Cookie> allCookies() const;
    // Removes the cookie with the same name, domain and path; false when there was none.
    bool deleteCookie(const Cookie& cookie);
    void deleteAll();

private:
    struct Entry {
        Cookie cookie;
        std::uint64_t order;
    };
    void purgeExpired();

    const Clock& clock_;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace platform
