#pragma once

#include <optional>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform {

// How a followed redirect turns the request that got it into the next one.
class RedirectRule {
public:
    static constexpr int maxRedirects = 10;

    // The next request, or none when the answer is no redirect that can be followed (no
    // Location, an address that does not resolve, a scheme other than http or https).
    // 303, and 301/302 after a POST, become a GET without body; a request to another origin
    // loses its "Authorization" and "Cookie" fields.
    static std::optional<HttpRequest> next(const HttpRequest& sent, const HttpResponse& answer);

    static bool sameOrigin(const Url& a, const Url& b);
};

}  // namespace platform
