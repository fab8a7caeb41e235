/*
 * Keeps four independent lists in the order of the calls that fill them. An entry stays until its
 * own list is taken, so taking one list loses nothing from the others.
 */
#include "EventJournal.h"

#include <cmath>

namespace sim {

void EventJournal::bridgeEventSent(long long id, const std::string& type, const nlohmann::json& payload,
                                   const nlohmann::json& webView) {
    bridge_.push_back({{"id", id}, {"type", type}, {"payload", payload}, {"webView", webView}});
}

void EventJournal::pageEventSent(long long id, const std::string& type, const nlohmann::json& payload) {
    pageEvents_.push_back({{"id", id}, {"type", type}, {"payload", payload}});
}

void EventJournal::applicationEventPosted(const std::string& name, double at, const nlohmann::json& payload) {
    // Milliseconds are enough for every delay of the application, and keep sums of timer
    // delays readable (0.3 + 0.5 is 0.8, not 0.8000000000000002).
    nlohmann::json entry = {{"name", name}, {"at", std::round(at * 1000) / 1000}};
    // A null payload leaves the key out altogether instead of recording a null.
    if (!payload.is_null()) entry["payload"] = payload;
    events_.push_back(std::move(entry));
}

void EventJournal::notice(const std::string& text) { notices_.push_back(text); }

nlohmann::json EventJournal::take(nlohmann::json& list) {
    nlohmann::json taken = std::move(list);
    // A moved-from json value is null, so without this line a take with nothing recorded in
    // between would hand over null instead of an empty array.
    list = nlohmann::json::array();
    return taken;
}

}  // namespace sim
