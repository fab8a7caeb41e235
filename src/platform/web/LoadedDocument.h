#pragma once

#include <string>

#include "platform/net/HttpHeaders.h"

namespace platform {

// A page as the headless engine committed it: the final address (after redirects), the HTTP
// status (0 for a page that did not come over HTTP, such as "about:blank"), the header
// fields, the media type and the body bytes.
struct LoadedDocument {
    std::string url;
    int statusCode = 0;
    HttpHeaders headers;
    std::string mimeType;
    std::string body;
};

}  // namespace platform
