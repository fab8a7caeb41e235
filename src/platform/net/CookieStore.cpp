#include "platform/net/CookieStore.h"

#include <algorithm>
#include <iterator>

namespace platform {

std::vector<Cookie> CookieStore::cookiesFromSetCookie(const std::vector<std::string>& values,
                                                      const Url& url) const {
    std::vector<Cookie> cookies;
    const auto now = clock_.date();
    for (const auto& value : values) {
        if (auto cookie = Cookie::fromSetCookie(value, url, now)) cookies.push_back(std::move(*cookie));
    }
    return cookies;
}

void CookieStore::storeSetCookie(const std::vector<std::string>& values, const Url& url) {
    setCookies(cookiesFromSetCookie(values, url));
}

void CookieStore::setCookie(const Cookie& cookie) { setCookies({cookie}); }

void CookieStore::setCookies(const std::vector<Cookie>& cookies) {
    std::lock_guard lock(mutex_);
    for (const auto& cookie : cookies) {
        auto existing = std::find_if(entries_.begin(), entries_.end(),
                                     [&](const Entry& entry) { return entry.cookie.sameIdentity(cookie); });
        if (existing == entries_.end()) {
            entries_.push_back({cookie, nextOrder_++});
            continue;
        }
        const auto created = existing->cookie.created;
        existing->cookie = cookie;
        existing->cookie.created = created;
    }
    purgeExpired();
}

void CookieStore::purgeExpired() {
    const auto now = clock_.date();
    std::erase_if(entries_, [&](const Entry& entry) { return entry.cookie.isExpired(now); });
}

std::vector<Cookie> CookieStore::cookiesFor(const Url& url) const {
    std::vector<Entry> matching;
    {
        std::lock_guard lock(mutex_);
        const auto now = clock_.date();
        std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(matching),
                     [&](const Entry& entry) { return entry.cookie.matches(url, now); });
    }
    std::stable_sort(matching.begin(), matching.end(), [](const Entry& a, const Entry& b) {
        if (a.cookie.path.size() != b.cookie.path.size()) return a.cookie.path.size() > b.cookie.path.size();
        if (a.cookie.created != b.cookie.created) return a.cookie.created < b.cookie.created;
        return a.order < b.order;
    });
    std::vector<Cookie> cookies;
    for (auto& entry : matching) cookies.push_back(std::move(entry.cookie));
    return cookies;
}

std::optional<std::string> CookieStore::cookieHeaderFor(const Url& url) const {
    const auto cookies = cookiesFor(url);
    if (cookies.empty()) return std::nullopt;
    std::string header;
    for (const auto& cookie : cookies) {
        if (!header.empty()) header += "; ";
        header += cookie.name + "=" + cookie.value;
    }
    return header;
}

std::vector<Cookie> CookieStore::allCookies() const {
    std::lock_guard lock(mutex_);
    const auto now = clock_.date();
    std::vector<Cookie> cookies;
    for (const auto& entry : entries_) {
        if (!entry.cookie.isExpired(now)) cookies.push_back(entry.cookie);
    }
    return cookies;
}

bool CookieStore::deleteCookie(const Cookie& cookie) {
    std::lock_guard lock(mutex_);
    return std::erase_if(entries_, [&](const Entry& entry) { return entry.cookie.sameIdentity(cookie); }) > 0;
}

void CookieStore::deleteAll() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace platform
