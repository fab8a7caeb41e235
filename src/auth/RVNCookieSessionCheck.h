#pragma once

#include <functional>
#include <memory>

#include "app/RVNSessionCheck.h"
#include "platform/web/ProcessPool.h"

// The menu's session check on the real session cookie: the shared HTTP cookie store is asked
// for it, and a missing one is bootstrapped in a hidden web view of the pool that processPool
// gives at that moment.
class RVNCookieSessionCheck : public RVNSessionCheck {
public:
    using ProcessPoolSource = std::function<std::shared_ptr<platform::ProcessPool>()>;

    explicit RVNCookieSessionCheck(ProcessPoolSource processPool) : processPool_(std::move(processPool)) {}

    bool hasSessionCookie() override;
    std::shared_ptr<void> authenticateIfNoSession(Continuation success, Continuation failedValidating) override;

    // Makes it the current environment's session check.
    static void install(ProcessPoolSource processPool);

private:
    ProcessPoolSource processPool_;
};
