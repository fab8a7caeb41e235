/*
 * Copies cookies between a WebKit cookie manager and a CookieStore. The constructor adds the
 * store's cookies to WebKit before it listens for changes; after that each change signal or
 * caller's sync starts an asynchronous fetch, and fetched replaces the store's whole content with
 * the result. Every fetch owns its state, so several can be under way at once.
 */
#include "gtk/platform/CookieMirror.h"

#include <vector>

#include "gtk/platform/SoupCookies.h"

namespace platform::gtk {

struct CookieMirror::Fetch {
    // Expires with the mirror; the plain pointer below may be used only while this has not
    // expired.
    std::weak_ptr<int> life;
    CookieMirror* mirror;
    std::function<void()> done;
};

CookieMirror::CookieMirror(WebKitCookieManager* manager, std::shared_ptr<CookieStore> store)
    : manager_(GObjectRef<WebKitCookieManager>::retain(manager)), store_(std::move(store)) {
    handOverExisting();
    changedHandler_ = g_signal_connect(manager_.get(), "changed", G_CALLBACK(&CookieMirror::changed), this);
}

// The handler holds a plain pointer to the mirror, and the manager may live on without it.
CookieMirror::~CookieMirror() { g_signal_handler_disconnect(manager_.get(), changedHandler_); }

void CookieMirror::handOverExisting() {
    for (const Cookie& cookie : store_->allCookies()) {
        SoupCookie* soup = soupFromCookie(cookie);
        webkit_cookie_manager_add_cookie(manager_.get(), soup, nullptr, nullptr, nullptr);
        soup_cookie_free(soup);
    }
}

void CookieMirror::changed(WebKitCookieManager*, gpointer self) { static_cast<CookieMirror*>(self)->sync(); }

void CookieMirror::sync(std::function<void()> done) {
    auto* fetch = new Fetch{life_.token(), this, std::move(done)};
    webkit_cookie_manager_get_all_cookies(manager_.get(), nullptr, &CookieMirror::fetched, fetch);
}

void CookieMirror::fetched(GObject* manager, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Fetch> fetch(static_cast<Fetch*>(data));
    GError* error = nullptr;
    // Finishing comes before the life check, since the list and the error must be freed even when
    // the mirror is gone.
    GList* cookies = webkit_cookie_manager_get_all_cookies_finish(WEBKIT_COOKIE_MANAGER(manager), result, &error);
    if (fetch->life.expired()) {
        g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
        if (error) g_error_free(error);
        return;
    }
    // A failed fetch leaves the store as it was, and done still runs.
    if (error == nullptr) {
        std::vector<Cookie> converted;
        for (GList* item = cookies; item != nullptr; item = item->next) {
            if (auto cookie = cookieFromSoup(static_cast<SoupCookie*>(item->data))) converted.push_back(*cookie);
        }
        CookieStore& store = fetch->mirror->store();
        store.deleteAll();
        store.setCookies(converted);
    } else {
        g_error_free(error);
    }
    g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
    if (fetch->done) fetch->done();
}

}  // namespace platform::gtk
