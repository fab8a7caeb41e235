#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/net/Cookie.h"
#include "platform/net/Url.h"

namespace platform {

// Cookies by (name, domain, path), with RFC 6265bis acceptance, expiry and matching, held to
// browsers' limits: at most `maxPerSite` cookies per registrable domain and `maxTotal` in all,
// the expired and then the oldest evicted first. Indexed by domain and by site, so that storing
// and looking up cost what the site holds (and what has expired), not the whole store. Safe to use from any thread.
// The clock must outlive the store.
class CookieStore {
public:
    static constexpr std::size_t maxPerSite = 180;
    static constexpr std::size_t maxTotal = 3000;

    explicit CookieStore(const Clock& clock) : clock_(clock) {}
    CookieStore(const CookieStore&) = delete;
    CookieStore& operator=(const CookieStore&) = delete;

    // The cookies that Set-Cookie values received from url set (nothing is stored).
    std::vector<Cookie> cookiesFromSetCookie(const std::vector<std::string>& values, const Url& url) const;
    // Parses and stores; an already expired cookie removes the one it names. Over a plain
    // connection, a cookie that would shadow a Secure one (same name, related domain, path
    // within its path) is ignored.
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
    using Order = std::uint64_t;
    using NameAndPath = std::pair<std::string, std::string>;
    struct Entry {
        Cookie cookie;
        std::string site;  // the registrable domain of its domain
    };

    void store(const Cookie& cookie);
    bool shadowsSecureCookie(const Cookie& cookie) const;
    std::optional<Order> find(const Cookie& cookie) const;
    void remove(Order order);
    void forgetExpiry(const Cookie& cookie, Order order);
    void evictOverLimits(const std::string& site);
    void purgeExpired();

    const Clock& clock_;
    mutable std::mutex mutex_;
    std::map<Order, Entry> byOrder_;  // oldest first
    std::unordered_map<std::string, std::map<NameAndPath, Order>> byDomain_;
    std::unordered_map<std::string, std::set<Order>> bySite_;
    std::multimap<Cookie::TimePoint, Order> byExpiry_;  // cookies with an expiry, soonest first
    Order nextOrder_ = 0;
};

}  // namespace platform
