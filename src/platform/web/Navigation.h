#pragma once

#include <optional>
#include <string>

#include "platform/net/HttpHeaders.h"
#include "platform/web/URLRequest.h"

namespace platform {

enum class NavigationType { linkActivated, formSubmitted, backForward, reload, formResubmitted, other };
enum class NavigationActionPolicy { cancel, allow };
enum class NavigationResponsePolicy { cancel, allow };

// The document whose link, form or script started a navigation.
struct NavigationSource {
    std::string documentURL;
    bool isMainFrame = true;
};

// A navigation the page or the program asks for, before it starts (and before every redirect).
struct NavigationAction {
    URLRequest request;
    NavigationType navigationType = NavigationType::other;
    bool targetsMainFrame = true;  // false for a sub-frame; a new window has no target frame
    bool hasTargetFrame = true;
    std::optional<NavigationSource> source;  // none when the engine cannot say
};

// An answer about to be shown.
struct NavigationResponse {
    std::string url;
    int statusCode = 0;  // 0 when the answer is not HTTP
    HttpHeaders headers;
    std::string mimeType;
    bool isForMainFrame = true;
    bool isHTTP() const { return statusCode != 0; }
};

}  // namespace platform
