/*
 * Answers the session check from the session cookie and starts a missing session through the free
 * function authenticateIfNoSession.
 */
#include "auth/RVNCookieSessionCheck.h"

#include <utility>

#include "auth/AuthenticateIfNoSession.h"
#include "auth/SessionCookie.h"

bool RVNCookieSessionCheck::hasSessionCookie() { return rvn_hasSessionCookie(); }

std::shared_ptr<void> RVNCookieSessionCheck::authenticateIfNoSession(Continuation success,
                                                                     Continuation failedValidating) {
    // The leading :: selects the free function; the bare name would find this method. The returned
    // void pointer still owns the controller, so the caller must hold it.
    return ::authenticateIfNoSession(processPool_ ? processPool_() : nullptr, std::move(success),
                                     [failedValidating = std::move(failedValidating)](const platform::Error&) {
                                         if (failedValidating) failedValidating();
                                     });
}

void RVNCookieSessionCheck::install(ProcessPoolSource processPool) {
    RVNSessionCheck::install(std::make_unique<RVNCookieSessionCheck>(std::move(processPool)));
}
