#pragma once

#include <memory>

#include "platform/net/RequestInterceptor.h"

namespace platform {

// The loading system's registered interceptor for the current environment: every
// HttpSession (and so the headless web views) hands its requests to it. Main thread only.
class RequestInterception {
public:
    static void registerInterceptor(std::shared_ptr<const RequestInterceptor> interceptor);
    // None when nothing is registered or no environment exists.
    static std::shared_ptr<const RequestInterceptor> current();
};

}  // namespace platform
