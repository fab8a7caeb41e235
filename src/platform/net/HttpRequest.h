#pragma once

#include <map>
#include <string>

#include "platform/net/HttpHeaders.h"
#include "platform/net/Url.h"

namespace platform {

// A request as it goes out: method, address, header fields and body bytes, and the marks that
// interceptors of the loading system leave on it (never sent).
struct HttpRequest {
    std::string method;
    Url url;
    HttpHeaders headers;
    std::string body;
    std::map<std::string, std::string> properties;
};

}  // namespace platform
