#pragma once

#include <optional>
#include <string>

#include "platform/net/HttpHeaders.h"
#include "platform/net/Url.h"

namespace platform {

// A page request. The address is kept as text, because web views also see addresses that are
// not hierarchical ("about:blank", "tel:+4712345678", "mailto:...").
struct URLRequest {
    enum class CachePolicy { useProtocolCachePolicy, returnCacheDataElseLoad, reloadIgnoringLocalCacheData };

    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    std::string body;
    CachePolicy cachePolicy = CachePolicy::useProtocolCachePolicy;
    double timeoutInterval = 60;

    static URLRequest withURL(std::string url) {
        URLRequest request;
        request.url = std::move(url);
        return request;
    }
    // The address parsed, when it is an absolute hierarchical one.
    std::optional<Url> parsedURL() const { return Url::parse(url); }
    // The scheme in lower case ("" when the text has none).
    std::string scheme() const;
};

}  // namespace platform
