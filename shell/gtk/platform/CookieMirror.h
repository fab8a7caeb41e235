#pragma once

#include <functional>
#include <memory>

#include <webkit/webkit.h>

#include "gtk/platform/GObjectRef.h"
#include "platform/AliveGuard.h"
#include "platform/net/CookieStore.h"

namespace platform::gtk {

// Keeps a process pool's CookieStore equal to the cookies of its WebKit network session, so
// that what the system reads from the pool is what the pages' requests carry. The pool's
// cookies at the start are handed to WebKit once; from then on WebKit is the source, and the
// store is refreshed whenever WebKit's cookies change and when a caller asks (sync) before it
// reads. Main thread only.
class CookieMirror {
public:
    CookieMirror(WebKitCookieManager* manager, std::shared_ptr<CookieStore> store);
    ~CookieMirror();
    CookieMirror(const CookieMirror&) = delete;
    CookieMirror& operator=(const CookieMirror&) = delete;

    // Refreshes the store from WebKit, then runs done (on a later turn of the GLib loop).
    void sync(std::function<void()> done = {});
    CookieStore& store() { return *store_; }

private:
    struct Fetch;
    static void changed(WebKitCookieManager*, gpointer self);
    static void fetched(GObject* manager, GAsyncResult* result, gpointer fetch);
    void handOverExisting();

    GObjectRef<WebKitCookieManager> manager_;
    std::shared_ptr<CookieStore> store_;
    platform::AliveGuard life_;
    gulong changedHandler_ = 0;
};

}  // namespace platform::gtk
