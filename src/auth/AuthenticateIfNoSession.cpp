/*
 * Makes a controller, starts it at once and hands ownership to the caller. The failure adapter
 * drops the refreshTokenInvalid flag and accepts an empty continuation.
 */
#include "auth/AuthenticateIfNoSession.h"

#include <utility>

std::shared_ptr<AuthenticateCookieTokensController> authenticateIfNoSession(
    std::shared_ptr<platform::ProcessPool> processPool, std::function<void()> success,
    std::function<void(const platform::Error& error)> failedValidating) {
    auto controller = AuthenticateCookieTokensController::init(std::move(processPool));
    controller->startAuthenticatingSession(
        std::move(success), [failedValidating = std::move(failedValidating)](const platform::Error& error, bool) {
            if (failedValidating) failedValidating(error);
        });
    return controller;
}
