#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sim {

// A native-to-page message as native code evaluates it: Jockey.trigger("type", id, payload);
struct BridgeTrigger {
    std::string type;
    long long id = 0;
    nlohmann::json payload;
};

// The bridge's wire forms, read and written the way the hosted pages' script library does.
namespace BridgeScript {

std::optional<BridgeTrigger> parseTrigger(const std::string& script);
// The message identifier of Jockey.triggerCallback("id");
std::optional<std::string> parseTriggerCallback(const std::string& script);

// "jockey://event/<id>?<percent-encoded JSON envelope {"id", "type", "payload"}>".
std::string eventURL(long long id, const std::string& type, const nlohmann::json& payload);
// "jockey://callback/<id>".
std::string callbackURL(long long id);

}  // namespace BridgeScript
}  // namespace sim
