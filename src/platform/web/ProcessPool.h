#pragma once

#include <memory>

#include "platform/net/CookieStore.h"

namespace platform {

// The web-content processes' shared space: every web view made with the same pool shares its
// one cookie jar (and so the web session).
class ProcessPool {
public:
    explicit ProcessPool(const Clock& clock) : cookies_(std::make_shared<CookieStore>(clock)) {}
    CookieStore& cookieStore() { return *cookies_; }
    std::shared_ptr<CookieStore> sharedCookieStore() { return cookies_; }

private:
    std::shared_ptr<CookieStore> cookies_;
};

}  // namespace platform
