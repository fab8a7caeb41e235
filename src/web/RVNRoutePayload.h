#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One bar-button action of a "route" event.
struct RVNRouteAction {
    std::string action;
    std::string title;
    std::string callbackEvent;
};

// The payload of a "route" event: every key optional. Values of the wrong kind count as
// missing, except inside the lists: a "back" element that is not text is an empty title (it
// still counts for the history depth), an "actions" item that is not an object or lacks a
// key gives empty texts, and "interceptUrls" keeps only its texts.
struct RVNRoutePayload {
    static constexpr const char* backKey = "back";
    static constexpr const char* lastPageKey = "lastPage";
    static constexpr const char* actionsKey = "actions";
    static constexpr const char* interceptUrlsKey = "interceptUrls";
    static constexpr const char* titleKey = "title";
    static constexpr const char* actionKey = "action";
    static constexpr const char* actionTitleKey = "title";
    static constexpr const char* callbackEventKey = "callbackEvent";

    std::optional<std::vector<std::string>> back;
    bool lastPage = false;
    std::optional<std::vector<RVNRouteAction>> actions;
    std::optional<std::vector<std::string>> interceptUrls;
    std::optional<std::string> title;

    static RVNRoutePayload fromJSON(const nlohmann::json& payload);
};
