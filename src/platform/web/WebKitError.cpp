/*
 * Fills in Error values for the web engine's failures, pairing each code with its domain; callers
 * supply only the address or the exception text.
 */
#include "platform/web/WebKitError.h"

namespace platform {

Error WebKitError::frameLoadInterrupted(std::string failingURL) {
    Error error;
    error.domain = domain;
    error.code = frameLoadInterruptedByPolicyChange;
    error.description = "Frame load interrupted";
    error.failingURL = std::move(failingURL);
    return error;
}

Error WebKitError::javaScriptException(std::string message) {
    Error error;
    error.domain = scriptDomain;
    error.code = javaScriptExceptionOccurred;
    error.description = "A JavaScript exception occurred";
    // The description is fixed text, so the exception's own message goes here.
    error.failureReason = std::move(message);
    return error;
}

}  // namespace platform
