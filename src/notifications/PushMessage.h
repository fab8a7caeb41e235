#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// What the keys of a push message say, read with their types checked: a member of another
// type counts as absent. "packageId" may be text or a whole number (its decimal text);
// "badge" is a whole number; "locationUpdated" is true only as the boolean true.
struct PushMessage {
    static constexpr const char* apsKey = "aps";
    static constexpr const char* badgeKey = "badge";
    static constexpr const char* alertKey = "alert";
    static constexpr const char* packageIdKey = "packageId";
    static constexpr const char* packageDirectionKey = "packageDirection";
    static constexpr const char* urlKey = "url";
    static constexpr const char* locationUserKeyKey = "locationUserKey";
    static constexpr const char* locationUpdatedKey = "locationUpdated";

    static constexpr const char* receiveDirection = "receive";
    static constexpr const char* sentDirection = "sent";

    std::optional<int> badge;
    std::string alert;
    std::optional<std::string> packageId;
    std::optional<std::string> packageDirection;
    std::optional<std::string> url;
    std::optional<std::string> locationUserKey;
    bool locationUpdated = false;

    static PushMessage from(const nlohmann::json& payload);
};
