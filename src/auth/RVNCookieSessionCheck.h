#pragma once

#include <memory>

#include "app/RVNSessionCheck.h"

// The menu's session check on the real session cookie: the shared HTTP cookie store is asked
// for it, and a missing one is bootstrapped in a hidden web view.
class RVNCookieSessionCheck : public RVNSessionCheck {
public:
    bool hasSessionCookie() override;
    std::shared_ptr<void> authenticateIfNoSession(Continuation success, Continuation failedValidating) override;

    // Makes it the current environment's session check.
    static void install();
};
