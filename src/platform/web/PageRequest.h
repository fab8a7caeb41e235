#pragma once

#include <optional>
#include <string>

#include "platform/net/CookieStore.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpSession.h"
#include "platform/web/URLRequest.h"

namespace platform {

// How a page's request goes out over HTTP, one hop at a time, and how a redirect answer
// turns it into the next request.
class PageRequest {
public:
    // The request for one hop: never follows redirects, takes every status, carries the
    // cookies the store holds for the address and the user agent.
    static HttpSession::Request forHop(const URLRequest& request, const CookieStore& cookies,
                                       const std::string& userAgent);

    // The request a redirect answer (301, 302, 303, 307, 308 with a Location) leads to, or none
    // when the answer is no redirect. 303, and 301/302 after a POST, become a GET without
    // body; a request to another origin loses its "Authorization" and "Cookie" fields. A
    // Location that is no hierarchical address but names a scheme ("tel:...") is kept as
    // written, so the delegate can decide about it.
    static std::optional<URLRequest> redirected(const URLRequest& sent, const HttpResponse& answer);

    // The media type of a Content-Type value, lower case, without parameters; "text/html"
    // when there is none.
    static std::string mimeType(const HttpHeaders& headers);
};

}  // namespace platform
