#pragma once

#include <functional>
#include <memory>

#include "auth/AuthenticateCookieTokensController.h"

// What every screen offers before it opens a page that needs the web session: a new session
// bootstrapper, already started (it does not look for the cookie first). Success is passed
// through; failure gets the error alone. Keep the returned controller until one of them has
// run: it does not keep itself alive. The hidden web view joins processPool.
std::shared_ptr<AuthenticateCookieTokensController> authenticateIfNoSession(
    std::shared_ptr<platform::ProcessPool> processPool, std::function<void()> success,
    std::function<void(const platform::Error& error)> failedValidating);
