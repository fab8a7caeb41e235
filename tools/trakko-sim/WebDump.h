#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class WebView;
}

namespace sim {

class EventJournal;
class PageHostRegistry;

namespace WebDump {

// One web view: "owner" (the screen class whose view holds it, null for a web view outside
// every screen), "url" and "loading".
nlohmann::json describe(const platform::WebView& webView);
// The web views of the headless run, oldest first, each also with "pending" (identifiers of
// the native messages its page has not confirmed).
nlohmann::json consoleWebViews(const PageHostRegistry& pages);

// The web side: "webViews" as given, "cookies" and "webCookies" ("name" and "domain" of the
// shared HTTP cookie store and of the web views' process pool), "bridge" (the events native
// code sent to pages since the last dump) and "pageEvents" (those the pages sent).
void addTo(nlohmann::json& dump, nlohmann::json webViews, EventJournal& journal);

}  // namespace WebDump
}  // namespace sim
