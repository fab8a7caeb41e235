#pragma once

#include <nlohmann/json.hpp>

namespace sim {

class EventJournal;
class PageHostRegistry;

namespace WebDump {

// The web side: "webViews" (each "owner" (the screen class whose view holds it, null for a
// web view outside every screen), "url", "loading" and "pending" (identifiers of the native
// messages its page has not confirmed)), "cookies" and "webCookies" ("name" and "domain" of
// the shared HTTP cookie store and of the web views' process pool), "bridge" (the events
// native code sent to pages since the last dump) and "pageEvents" (those the pages sent).
void addTo(nlohmann::json& dump, const PageHostRegistry& pages, EventJournal& journal);

}  // namespace WebDump
}  // namespace sim
