#pragma once

#include <string>

#include "platform/net/Error.h"

namespace platform {

// Errors of the web engine's own domains (beside the URL-loading ones of Error).
struct WebKitError {
    static constexpr const char* domain = "WebKitErrorDomain";
    static constexpr long frameLoadInterruptedByPolicyChange = 102;

    static constexpr const char* scriptDomain = "WKErrorDomain";
    static constexpr long javaScriptExceptionOccurred = 4;

    // A navigation whose response the delegate cancelled.
    static Error frameLoadInterrupted(std::string failingURL);
    // A script that threw; message is the exception's text.
    static Error javaScriptException(std::string message);
};

}  // namespace platform
