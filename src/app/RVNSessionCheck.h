#pragma once

#include <functional>
#include <memory>

#include "app/RVNReplaceablePart.h"

// The web-session check the menu runs before it opens the profile page: whether the cookie
// store holds the session cookie, and the bootstrapping that gets one. The default finds a
// session always, for a build without session bootstrapping; it installs its own with
// RVNSessionCheck::install.
class RVNSessionCheck : public RVNReplaceablePart<RVNSessionCheck> {
public:
    using Continuation = std::function<void()>;

    virtual ~RVNSessionCheck() = default;

    virtual bool hasSessionCookie() { return true; }
    // Starts the bootstrapping; the returned object must be kept until a continuation has run.
    virtual std::shared_ptr<void> authenticateIfNoSession(Continuation success, Continuation /*failedValidating*/) {
        if (success) success();
        return nullptr;
    }
};
