/*
 * Assembles the web part of a dump as JSON. The caller supplies the list of web views, which
 * consoleWebViews can build on top of describe, and addTo stores it beside the cookies and the
 * events it takes from the journal.
 */
#include "WebDump.h"

#include "ConsolePageHost.h"
#include "EventJournal.h"
#include "PageHostRegistry.h"
#include "ScreenLocator.h"
#include "app/KDVAppDelegate.h"
#include "platform/Environment.h"
#include "platform/net/CookieStore.h"
#include "platform/screen/ViewController.h"
#include "platform/web/ProcessPool.h"
#include "platform/web/WebView.h"

namespace sim::WebDump {
namespace {

using nlohmann::json;

json cookies(const platform::CookieStore& store) {
    json list = json::array();
    for (const auto& cookie : store.allCookies()) list.push_back({{"name", cookie.name}, {"domain", cookie.domain}});
    return list;
}

// Without a delegate or a process pool the result is an empty array, so "webCookies" is present in
// the dump either way.
json webCookies() {
    KDVAppDelegate* delegate = KDVAppDelegate::sharedDelegate();
    if (!delegate || !delegate->processPool()) return json::array();
    return cookies(delegate->processPool()->cookieStore());
}

}  // namespace

json describe(const platform::WebView& webView) {
    const auto owner = ScreenLocator::ownerOf(webView);
    // Both branches are wrapped in json because the conditional operator needs one common type.
    return {{"owner", owner ? json(owner->className()) : json(nullptr)},
            {"url", webView.url()},
            {"loading", webView.isLoading()}};
}

json consoleWebViews(const PageHostRegistry& pages) {
    json list = json::array();
    for (const auto& host : pages.hosts()) {
        json pending = json::array();
        for (const auto& trigger : host->pending()) pending.push_back(trigger.id);
        json entry = describe(host->webView());
        entry["pending"] = std::move(pending);
        list.push_back(std::move(entry));
    }
    return list;
}

void addTo(json& dump, json webViews, EventJournal& journal) {
    dump["webViews"] = std::move(webViews);
    dump["cookies"] = cookies(platform::Environment::current().sharedCookieStore());
    dump["webCookies"] = webCookies();
    // Taking the events uses them up: a second dump lists just those that arrived after the first,
    // so call this once per dump.
    dump["bridge"] = journal.takeBridgeEvents();
    dump["pageEvents"] = journal.takePageEvents();
}

}  // namespace sim::WebDump
