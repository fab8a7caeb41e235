#pragma once

#include <string>

#include "platform/net/HttpHeaders.h"
#include "platform/net/Url.h"

namespace platform {

// A request as it goes out: method, address, header fields and body bytes.
struct HttpRequest {
    std::string method;
    Url url;
    HttpHeaders headers;
    std::string body;
};

}  // namespace platform
