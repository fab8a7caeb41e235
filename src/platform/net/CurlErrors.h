#pragma once

#include <string>

#include <curl/curl.h>

#include "platform/net/Error.h"

namespace platform {

// The URL-loading error that a failed libcurl transfer stands for.
class CurlErrors {
public:
    // osErrno: the socket error behind a failed connect (CURLINFO_OS_ERRNO), 0 when unknown;
    // tooLarge: the answer was cut off for exceeding the size limit.
    static Error toError(CURLcode code, long osErrno, bool tooLarge, std::string failingURL,
                         std::string detail);
    static long codeFor(CURLcode code, long osErrno, bool tooLarge);
};

}  // namespace platform
