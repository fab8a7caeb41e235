#pragma once

#include <map>
#include <memory>

#include <webkit/webkit.h>

#include "gtk/platform/CookieMirror.h"
#include "platform/web/ProcessPool.h"

namespace platform::gtk {

// One WebKit network session per process pool, so that the web views of a pool share their
// cookies (and so the web session) and those of different pools do not. The sessions are
// ephemeral: cookies live as long as the pool, as they do in the headless engine. One
// registry per Environment; main thread only.
class NetworkSessions {
public:
    struct Entry {
        std::weak_ptr<ProcessPool> pool;
        WebKitNetworkSession* session = nullptr;
        std::shared_ptr<CookieMirror> cookies;
    };

    NetworkSessions() = default;
    ~NetworkSessions();
    NetworkSessions(const NetworkSessions&) = delete;
    NetworkSessions& operator=(const NetworkSessions&) = delete;

    static NetworkSessions& current();

    // The pool's session, made on first use (a pool that is gone frees its entry).
    Entry& forPool(const std::shared_ptr<ProcessPool>& pool);
    std::size_t count() const { return entries_.size(); }

private:
    void pruneGone();
    static void release(Entry& entry);

    std::map<const ProcessPool*, Entry> entries_;
};

}  // namespace platform::gtk
