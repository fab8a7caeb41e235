/*
 * Holds cookies in four maps that must always agree: byOrder_ owns the entries, while byDomain_,
 * bySite_ and byExpiry_ hold order numbers that lead back to it. Single cookies enter through
 * store and leave through remove, which keep the maps in step. Public methods take mutex_,
 * directly or through another public method, and the private helpers expect it to be held, since
 * locking it twice on one thread would be an error. Lookups collect candidates by domain, filter
 * them and return copies.
 */
#include "platform/net/CookieStore.h"

#include <algorithm>

#include "platform/net/PublicSuffix.h"

namespace platform {
namespace {

// The host and every domain above it that a cookie for the host may be set on.
std::vector<std::string> domainsAbove(const std::string& host) {
    // For "a.b.com" the list is "a.b.com", "b.com", "com". An IP address has no parent domains, so
    // it stands alone, and a trailing dot adds no empty name.
    std::vector<std::string> domains{host};
    if (Cookie::isIpAddress(host)) return domains;
    for (auto dot = host.find('.'); dot != std::string::npos; dot = host.find('.', dot + 1)) {
        if (dot + 1 < host.size()) domains.push_back(host.substr(dot + 1));
    }
    return domains;
}

}  // namespace

std::vector<Cookie> CookieStore::cookiesFromSetCookie(const std::vector<std::string>& values,
                                                      const Url& url) const {
    std::vector<Cookie> cookies;
    // One reading of the clock serves the whole batch. No lock is needed because none of the maps
    // is touched.
    const auto now = clock_.date();
    for (const auto& value : values) {
        if (auto cookie = Cookie::fromSetCookie(value, url, now)) cookies.push_back(std::move(*cookie));
    }
    return cookies;
}

void CookieStore::storeSetCookie(const std::vector<std::string>& values, const Url& url) {
    const auto cookies = cookiesFromSetCookie(values, url);
    const bool secureOrigin = Cookie::isSecureScheme(url);
    // Parsing is finished before the lock is taken. The shadow check and the store then share one
    // lock, so no other thread can add a Secure cookie between them.
    std::lock_guard lock(mutex_);
    for (const auto& cookie : cookies) {
        if (!secureOrigin && shadowsSecureCookie(cookie)) continue;
        store(cookie);
    }
}

void CookieStore::setCookie(const Cookie& cookie) { setCookies({cookie}); }

void CookieStore::setCookies(const std::vector<Cookie>& cookies) {
    std::lock_guard lock(mutex_);
    for (const auto& cookie : cookies) store(cookie);
}

void CookieStore::store(const Cookie& cookie) {
    const auto existing = find(cookie);
    // An expired cookie is never stored; sending one is how a server deletes the cookie with the
    // same name, domain and path.
    if (cookie.isExpired(clock_.date())) {
        if (existing) remove(*existing);
        return;
    }
    if (existing) {
        Cookie& kept = byOrder_.at(*existing).cookie;
        // This must come before the overwrite: the expiry entry is found through the old expires
        // value, and would be left behind once that value is gone.
        forgetExpiry(kept, *existing);
        // The order number stays the same as well, so replacing a cookie doesn't make it younger
        // for eviction.
        const auto created = kept.created;
        kept = cookie;
        kept.created = created;
        if (kept.expires) byExpiry_.emplace(*kept.expires, *existing);
        return;
    }
    // Numbers only grow, so the smallest one in a map or set belongs to the cookie that was added
    // first.
    const Order order = nextOrder_++;
    std::string site = PublicSuffix::registrableDomain(cookie.domain);
    byDomain_[cookie.domain][{cookie.name, cookie.path}] = order;
    bySite_[site].insert(order);
    byOrder_.emplace(order, Entry{cookie, site});
    if (cookie.expires) byExpiry_.emplace(*cookie.expires, order);
    // Runs last because it looks the site up with at(), which throws unless the set filled above
    // exists.
    evictOverLimits(site);
}

bool CookieStore::shadowsSecureCookie(const Cookie& cookie) const {
    // Only cookies of the same registrable domain are examined, not the whole store.
    const auto site = bySite_.find(PublicSuffix::registrableDomain(cookie.domain));
    if (site == bySite_.end()) return false;
    const auto now = clock_.date();
    // Domains are compared both ways, so a stored cookie for "a.example.com" blocks one for
    // "example.com" and the reverse. With a Secure cookie on "/login", a new one on "/login/en" is
    // refused but one on "/" is not.
    return std::any_of(site->second.begin(), site->second.end(), [&](Order order) {
        const Cookie& stored = byOrder_.at(order).cookie;
        return stored.secure && !stored.isExpired(now) && stored.name == cookie.name &&
               (Cookie::domainMatches(stored.domain, cookie.domain) ||
                Cookie::domainMatches(cookie.domain, stored.domain)) &&
               Cookie::pathMatches(cookie.path, stored.path);
    });
}

std::optional<CookieStore::Order> CookieStore::find(const Cookie& cookie) const {
    const auto domain = byDomain_.find(cookie.domain);
    if (domain == byDomain_.end()) return std::nullopt;
    const auto found = domain->second.find({cookie.name, cookie.path});
    if (found == domain->second.end()) return std::nullopt;
    return found->second;
}

void CookieStore::remove(Order order) {
    const auto entry = byOrder_.find(order);
    if (entry == byOrder_.end()) return;
    // This reference points into the entry, and its fields are the keys for cleaning the other
    // maps, so the entry itself is erased last. Sets that become empty are dropped, so find and
    // the site lookups never meet an empty one.
    const Cookie& cookie = entry->second.cookie;
    const auto domain = byDomain_.find(cookie.domain);
    domain->second.erase({cookie.name, cookie.path});
    if (domain->second.empty()) byDomain_.erase(domain);
    const auto site = bySite_.find(entry->second.site);
    site->second.erase(order);
    if (site->second.empty()) bySite_.erase(site);
    forgetExpiry(cookie, order);
    byOrder_.erase(entry);
}

void CookieStore::forgetExpiry(const Cookie& cookie, Order order) {
    if (!cookie.expires) return;
    // Several cookies may expire at the same instant, so the order number picks the right one. The
    // loop ends at the erase because the erased iterator can't be advanced.
    const auto [first, last] = byExpiry_.equal_range(*cookie.expires);
    for (auto at = first; at != last; ++at) {
        if (at->second == order) {
            byExpiry_.erase(at);
            return;
        }
    }
}

void CookieStore::purgeExpired() {
    // The map is sorted by expiry, so the loop stops at the first cookie still alive; one that
    // expires exactly now is removed. remove also erases the front entry here, which is what moves
    // the loop forward.
    const auto now = clock_.date();
    while (!byExpiry_.empty() && byExpiry_.begin()->first <= now) remove(byExpiry_.begin()->second);
}

// Expired cookies go first, then the oldest of the site, then the oldest of all.
void CookieStore::evictOverLimits(const std::string& site) {
    if (bySite_.at(site).size() > maxPerSite) {
        purgeExpired();
        // The site is looked up again on each pass because the purge or a removal may have erased
        // its set. With 181 live cookies, one removal brings the site back to 180.
        for (auto found = bySite_.find(site); found != bySite_.end() && found->second.size() > maxPerSite;
             found = bySite_.find(site)) {
            remove(*found->second.begin());
        }
    }
    if (byOrder_.size() <= maxTotal) return;
    // Expired cookies of other sites may free enough room, in which case no live cookie is lost.
    purgeExpired();
    while (byOrder_.size() > maxTotal) remove(byOrder_.begin()->first);
}

std::vector<Cookie> CookieStore::cookiesFor(const Url& url) const {
    struct Match {
        const Cookie* cookie;
        Order order;
    };
    std::vector<Cookie> cookies;
    std::lock_guard lock(mutex_);
    const auto now = clock_.date();
    // The pointers lead into byOrder_ and hold only while the lock does, so the cookies are copied
    // out before returning.
    std::vector<Match> matching;
    for (const auto& domain : domainsAbove(Cookie::canonicalHost(url))) {
        const auto bucket = byDomain_.find(domain);
        if (bucket == byDomain_.end()) continue;
        for (const auto& [key, order] : bucket->second) {
            const Cookie& cookie = byOrder_.at(order).cookie;
            // Sharing a domain in the list is not enough; matches has the final say for this URL
            // and time.
            if (cookie.matches(url, now)) matching.push_back({&cookie, order});
        }
    }
    std::sort(matching.begin(), matching.end(), [](const Match& a, const Match& b) {
        // A cookie on "/docs" (5 characters) comes before one on "/" (1). The order number breaks
        // the remaining ties, so the result doesn't depend on the order of the buckets.
        if (a.cookie->path.size() != b.cookie->path.size()) return a.cookie->path.size() > b.cookie->path.size();
        if (a.cookie->created != b.cookie->created) return a.cookie->created < b.cookie->created;
        return a.order < b.order;
    });
    cookies.reserve(matching.size());
    for (const auto& match : matching) cookies.push_back(*match.cookie);
    return cookies;
}

std::optional<std::string> CookieStore::cookieHeaderFor(const Url& url) const {
    // cookiesFor takes the lock itself, so it must not be held here.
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
    for (const auto& [order, entry] : byOrder_) {
        // Expired cookies are skipped but stay in the maps until a purge or a removal.
        if (!entry.cookie.isExpired(now)) cookies.push_back(entry.cookie);
    }
    return cookies;
}

bool CookieStore::deleteCookie(const Cookie& cookie) {
    std::lock_guard lock(mutex_);
    // An expired cookie that hasn't been purged yet still counts as found.
    const auto existing = find(cookie);
    if (existing) remove(*existing);
    return existing.has_value();
}

void CookieStore::deleteAll() {
    std::lock_guard lock(mutex_);
    byOrder_.clear();
    byDomain_.clear();
    bySite_.clear();
    byExpiry_.clear();
}

}  // namespace platform
