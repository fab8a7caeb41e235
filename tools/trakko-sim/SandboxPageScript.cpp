/*
 * Works out which bridge events a sandbox page sends on loading by searching its HTML as text; no
 * script is run. onLoad finds the page's start call, reads the state object embedded in the page
 * and picks a route builder by the script's name. The route comes first in the result and a
 * request to authenticate may follow it. The builders take addresses from the state's settings and
 * fall back to ones built on the page's own origin. The state may be null, so the helpers check
 * its type before they look inside.
 */
#include "SandboxPageScript.h"

#include <cctype>
#include <optional>
#include <string_view>

#include "platform/AsciiCharacter.h"
#include "platform/net/Url.h"
#include "platform/web/LoadedDocument.h"

namespace sim::SandboxPageScript {
namespace {

using nlohmann::json;

// The spacing is part of the match: the state is found where the page writes the assignment
// exactly like this, and it ends at the first end marker after it.
constexpr std::string_view stateMarker = "window.SANDBOX_STATE = ";
constexpr std::string_view stateEnd = ";</script>";
constexpr std::string_view scriptOpen = "<script>";
constexpr std::string_view scriptClose = "</script>";

// The pages' own texts (static/parcels.js, parcel-list.js, search.js, feedback.js).
constexpr const char* searchTitle = "Søk";
constexpr const char* feedbackTitle = "Tilbakemelding";
constexpr const char* missingParcelTitle = "Fant ikke pakken";
constexpr const char* sendFlowTitle = "Send pakke";
constexpr std::string_view appTitleMarker = "<meta name=\"app-title\" content=\"";

// The wording for one side of the parcel traffic: party is the parcel member that holds the other
// party's name, and titlePrefix goes in front of that name.
struct Direction {
    const char* page;
    const char* listTitle;
    const char* party;
    const char* titlePrefix;
};
constexpr Direction receiveDirection{"receive", "Mine pakker", "sender", "Pakke fra "};
constexpr Direction sentDirection{"sent", "Sendte pakker", "recipient", "Pakke til "};

// Any name but "sent", the empty one included, counts as receiving.
const Direction& direction(const std::string& name) { return name == "sent" ? sentDirection : receiveDirection; }

json refreshAction() { return {{"action", "refresh"}, {"title", "Oppdater"}, {"callbackEvent", "refresh"}}; }
json shareAction() { return {{"action", "share"}, {"title", "Del"}, {"callbackEvent", "sharePackage"}}; }

// Narrows the view without copying, so the result is valid only as long as the text it was given.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && platform::isAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && platform::isAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string withoutTrailingSlashes(std::string text) {
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

// Leaves exactly one slash at the joint: "a/" and "/b" give "a/b".
std::string join(const std::string& base, std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return withoutTrailingSlashes(base) + "/" + std::string(path);
}

// Makes an address match itself literally inside a pattern: "a.no" becomes "a\.no", so the dot no
// longer stands for any character.
std::string escapeRegExp(const std::string& text) {
    static constexpr std::string_view special = ".*+?^${}()|[]\\";
    std::string escaped;
    for (char c : text) {
        if (special.find(c) != std::string_view::npos) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// The page's start call, "Name.start()" or "Name.start(\"argument\")", in an inline script.
struct StartCall {
    std::string script;
    std::string argument;
};

// Takes the first bare script element whose code has the form of a start call and passes over the
// others, such as one that assigns the state. For ParcelList.start("receive"); the semicolon is
// dropped, the text before ".start(" becomes the script and the unquoted text becomes the
// argument.
std::optional<StartCall> startCallIn(std::string_view body) {
    constexpr std::string_view call = ".start(";
    for (auto open = body.find(scriptOpen); open != std::string_view::npos; open = body.find(scriptOpen, open + 1)) {
        const auto from = open + scriptOpen.size();
        const auto close = body.find(scriptClose, from);
        // No closing tag from here on means that no later script can be closed either, so the
        // search ends.
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view code = trimmed(body.substr(from, close - from));
        if (code.ends_with(";")) code.remove_suffix(1);
        const auto at = code.find(call);
        if (at == std::string_view::npos || !code.ends_with(")")) continue;
        StartCall found{std::string(code.substr(0, at)), {}};
        // The final 1 leaves out the closing parenthesis. In A.start("x"), 12 characters long, at
        // is 1 and the call text takes 7, so 12 - 1 - 7 - 1 = 3 characters remain: the x and its
        // quotes.
        std::string_view argument = trimmed(code.substr(at + call.size(), code.size() - at - call.size() - 1));
        // The size test keeps a single quote from counting as both ends. An argument that is not
        // quoted leaves the field empty.
        if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"') {
            found.argument = std::string(argument.substr(1, argument.size() - 2));
        }
        return found;
    }
    return std::nullopt;
}

// The page's settings, with the fallbacks the pages use when the state has none.
std::string setting(const json& state, const char* key, const std::string& fallback) {
    if (!state.is_object()) return fallback;
    const auto settings = state.find("settings");
    if (settings == state.end() || !settings->is_object()) return fallback;
    const auto found = settings->find(key);
    if (found == settings->end() || !found->is_string() || found->get<std::string>().empty()) return fallback;
    return withoutTrailingSlashes(found->get<std::string>());
}

std::string origin(const std::string& address) {
    const auto url = platform::Url::parse(address);
    // An address that cannot be parsed has an empty origin, which turns the fallback addresses
    // built on it into bare paths such as "/sporing/sende".
    if (!url) return {};
    // Appended, not `":" + text`, which GCC 12 at -O3 reports as a false -Wrestrict.
    std::string text = url->scheme() + "://" + url->host();
    if (const auto port = url->port()) text.append(":").append(std::to_string(*port));
    return text;
}

// A null state counts as signed out, so a list or parcel page without any state still asks for
// authentication.
bool signedIn(const json& state) { return state.is_object() && state.value("signedIn", false) == true; }

json parcelOf(const json& state) {
    if (!state.is_object()) return nullptr;
    const auto found = state.find("parcel");
    return found != state.end() && found->is_object() ? *found : json(nullptr);
}

// Expects an object. A parcel with direction "sent" and recipient "Ola" becomes "Pakke til Ola";
// without a party name the id stands in, so id "42" becomes "Pakke 42".
std::string parcelTitle(const json& parcel) {
    const auto directionName = parcel.find("direction");
    const Direction& info =
        direction(directionName != parcel.end() && directionName->is_string() ? directionName->get<std::string>() : "");
    const auto party = parcel.find(info.party);
    if (party != parcel.end() && party->is_string() && !party->get<std::string>().empty()) {
        return info.titlePrefix + party->get<std::string>();
    }
    const auto id = parcel.find("id");
    return "Pakke " + (id != parcel.end() && id->is_string() ? id->get<std::string>() : std::string());
}

json listRoute(const std::string& directionName, const json& state, const std::string& pageOrigin) {
    const std::string sendingURL = setting(state, "sendingURL", pageOrigin + "/sporing/sende");
    // The tail of the sent list's pattern requires a separator or the end after the address, so
    // ".../sende" and ".../sende?x=1" match but ".../sender" does not.
    const json intercepts = directionName == "sent" ? json::array({escapeRegExp(sendingURL) + "(?:[/?#]|$)"})
                                                    : json::array({join(sendingURL, "index.html")});
    return {{"back", json::array()},
            {"title", direction(directionName).listTitle},
            {"actions", json::array({refreshAction()})},
            {"interceptUrls", intercepts}};
}

json parcelRoute(const std::string& directionName, const json& state) {
    const json parcel = parcelOf(state);
    json route = {{"back", json::array({direction(directionName).listTitle})},
                  {"title", parcel.is_null() ? std::string(missingParcelTitle) : parcelTitle(parcel)}};
    // Sharing needs both a parcel and a signed-in session; otherwise the route has no "actions"
    // key at all, not an empty list.
    if (!parcel.is_null() && signedIn(state)) route["actions"] = json::array({shareAction()});
    return route;
}

// The send flow's start page names the flow's other pages as patterns to intercept
// (static/send-flow.js); the payment page is the payment terminal's.
json sendStartRoute(const json& state, const std::string& pageOrigin) {
    const std::string sendingURL = setting(state, "sendingURL", pageOrigin + "/sporing/sende");
    json intercepts = json::array();
    for (const char* page : {"mottaker.html", "betaling.html", "kvittering.html", "vilkar.html"}) {
        // The payment page may lie outside the sending address, so its own setting is tried first
        // and the joined address is just the fallback.
        const std::string address = std::string_view(page) == "betaling.html"
                                        ? setting(state, "paymentURL", join(sendingURL, page))
                                        : join(sendingURL, page);
        intercepts.push_back(escapeRegExp(address) + "(?:[/?#]|$)");
    }
    return {{"back", json::array()}, {"title", sendFlowTitle}, {"interceptUrls", intercepts}};
}

bool forcesAuthentication(const json& state) {
    if (!state.is_object()) return false;
    const auto query = state.find("query");
    // A missing member reads as empty text, so authentication is forced by the text "true" alone.
    return query != state.end() && query->is_object() && query->value("forceAuth", "") == "true";
}

// An unknown script gives no route, and onLoad then sends nothing. SendFlow is not among the names
// because onLoad handles it earlier, with its own condition for authentication.
std::optional<json> routeFor(const StartCall& call, const json& state, const std::string& pageOrigin) {
    if (call.script == "ParcelList") return listRoute(call.argument, state, pageOrigin);
    if (call.script == "ParcelPage") return parcelRoute(call.argument, state);
    if (call.script == "SearchPage") return json{{"back", json::array({receiveDirection.listTitle})}, {"title", searchTitle}};
    if (call.script == "FeedbackPage") return json{{"back", json::array()}, {"title", feedbackTitle}};
    return std::nullopt;
}

}  // namespace

json pageState(const std::string& html) {
    const auto start = html.find(stateMarker);
    if (start == std::string::npos) return nullptr;
    const auto from = start + stateMarker.size();
    const auto end = html.find(stateEnd, from);
    if (end == std::string::npos) return nullptr;
    // Malformed text is discarded without an exception and, like valid JSON that is not an object,
    // comes back as null. Callers therefore see either an object or null.
    json state = json::parse(html.substr(from, end - from), nullptr, false);
    return state.is_object() ? state : json(nullptr);
}

std::optional<std::string> appTitle(const std::string& html) {
    const auto start = html.find(appTitleMarker);
    if (start == std::string::npos) return std::nullopt;
    const auto from = start + appTitleMarker.size();
    const auto end = html.find('"', from);
    if (end == std::string::npos) return std::nullopt;
    // The text is returned as it stands in the page, with HTML entities left undecoded. An empty
    // content attribute gives an empty title, not a missing one.
    return html.substr(from, end - from);
}

std::vector<BridgeEvent> onLoad(const platform::LoadedDocument& document) {
    const auto call = startCallIn(document.body);
    if (!call) return {};
    const json state = pageState(document.body);
    if (call->script == "SendFlow") {
        if (call->argument != "start") return {};
        std::vector<BridgeEvent> events{{"route", sendStartRoute(state, origin(document.url))}};
        // Being signed out is not enough here, unlike for the pages below: the state's query must
        // also ask for authentication.
        if (!signedIn(state) && forcesAuthentication(state)) events.emplace_back("reAuthenticate", json::object());
        return events;
    }
    const auto route = routeFor(*call, state, origin(document.url));
    if (!route) return {};
    std::vector<BridgeEvent> events{{"route", *route}};
    if (!signedIn(state)) events.emplace_back("reAuthenticate", json::object());
    return events;
}

}  // namespace sim::SandboxPageScript
