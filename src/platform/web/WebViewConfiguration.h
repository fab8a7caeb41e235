#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/web/ProcessPool.h"

namespace platform {

struct UserScript {
    enum class InjectionTime { atDocumentStart, atDocumentEnd };
    std::string source;
    InjectionTime injectionTime = InjectionTime::atDocumentEnd;
    bool forMainFrameOnly = true;
};

struct WebViewConfiguration {
    std::shared_ptr<ProcessPool> processPool;  // a new pool of its own when empty
    std::vector<UserScript> userScripts;
};

}  // namespace platform
