#include "auth/AuthenticateIfNoSession.h"

#include <utility>

std::shared_ptr<AuthenticateCookieTokensController> authenticateIfNoSession(
    std::function<void()> success, std::function<void(const platform::Error& error)> failedValidating) {
    auto controller = AuthenticateCookieTokensController::init();
    controller->startAuthenticatingSession(
        std::move(success), [failedValidating = std::move(failedValidating)](const platform::Error& error, bool) {
            if (failedValidating) failedValidating(error);
        });
    return controller;
}
