#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace sim {

// What happened between two dumps that the dump cannot read off the application's state: the
// bridge events native code sent to pages and those pages sent to native code, the
// application events posted, and the console's own notices (a command the build cannot carry
// out). Each take...() hands over what was
// recorded and starts afresh.
class EventJournal {
public:
    // webView: the class of the screen that owns the receiving web view, or null.
    void bridgeEventSent(long long id, const std::string& type, const nlohmann::json& payload,
                         const nlohmann::json& webView);
    void pageEventSent(long long id, const std::string& type, const nlohmann::json& payload);
    void applicationEventPosted(const std::string& name, double at, const nlohmann::json& payload);
    void notice(const std::string& text);

    nlohmann::json takeBridgeEvents() { return take(bridge_); }
    nlohmann::json takePageEvents() { return take(pageEvents_); }
    nlohmann::json takeApplicationEvents() { return take(events_); }
    nlohmann::json takeNotices() { return take(notices_); }

private:
    static nlohmann::json take(nlohmann::json& list);

    nlohmann::json bridge_ = nlohmann::json::array();
    nlohmann::json pageEvents_ = nlohmann::json::array();
    nlohmann::json events_ = nlohmann::json::array();
    nlohmann::json notices_ = nlohmann::json::array();
};

}  // namespace sim
