#pragma once

#include <optional>

#include "platform/net/Error.h"
#include "platform/net/HttpResponse.h"

namespace platform {

// What the transport got for a request: the answer if one came, and the transport's error if
// the exchange broke (a dropped connection can leave both).
struct HttpAnswer {
    std::optional<HttpResponse> response;
    std::optional<Error> error;

    // The failure a caller sees: the transport's error, else a status outside 200..299.
    // redirectsAllowed lets 3xx answers through (redirects not followed); anyStatus lets all.
    std::optional<Error> failure(bool redirectsAllowed, bool anyStatus) const;
};

}  // namespace platform
