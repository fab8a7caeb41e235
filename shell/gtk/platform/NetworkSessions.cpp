/*
 * Keeps a WebKit session and a cookie mirror for each process pool, keyed by the pool's address. A
 * lookup first drops the entries of pools that are gone, then finds or makes the one asked for.
 * Pools are held weakly, so the registry does not prolong their lives.
 */
#include "gtk/platform/NetworkSessions.h"

#include "platform/Environment.h"

namespace platform::gtk {

NetworkSessions::~NetworkSessions() {
    for (auto& [pool, entry] : entries_) release(entry);
}

NetworkSessions& NetworkSessions::current() {
    return Environment::current().shared<NetworkSessions>([] { return std::make_unique<NetworkSessions>(); });
}

void NetworkSessions::release(Entry& entry) {
    // The mirror works on the session's cookie manager, so it is let go before the session.
    entry.cookies.reset();
    if (entry.session) g_object_unref(entry.session);
    entry.session = nullptr;
}

void NetworkSessions::pruneGone() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.pool.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

NetworkSessions::Entry& NetworkSessions::forPool(const std::shared_ptr<ProcessPool>& pool) {
    // Must come before the search: a new pool can get the address of a freed one and would
    // otherwise inherit its cookies.
    pruneGone();
    auto found = entries_.find(pool.get());
    if (found != entries_.end()) return found->second;
    Entry entry;
    entry.pool = pool;
    entry.session = webkit_network_session_new_ephemeral();
    WebKitCookieManager* manager = webkit_network_session_get_cookie_manager(entry.session);
    webkit_cookie_manager_set_accept_policy(manager, WEBKIT_COOKIE_POLICY_ACCEPT_ALWAYS);
    entry.cookies = std::make_shared<CookieMirror>(manager, pool->sharedCookieStore());
    return entries_.emplace(pool.get(), std::move(entry)).first->second;
}

}  // namespace platform::gtk
