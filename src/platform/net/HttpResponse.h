#pragma once

#include <string>

#include "platform/net/HttpHeaders.h"
#include "platform/net/Url.h"

namespace platform {

// An HTTP answer: status, header fields in order (duplicates kept), body bytes, and the
// address that gave it (after any redirects that were followed).
struct HttpResponse {
    int statusCode = 0;
    HttpHeaders headers;
    std::string body;
    Url url;

    bool isSuccess() const { return statusCode >= 200 && statusCode <= 299; }
    bool isRedirect() const { return statusCode >= 300 && statusCode <= 399; }
};

}  // namespace platform
