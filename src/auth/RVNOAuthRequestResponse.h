#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/net/Error.h"
#include "platform/net/HttpTask.h"

// One caller waiting in the OAuth client's queue for an "Authorization" header.
struct RVNOAuthRequestResponse {
    using Success = std::function<void(const std::string& authorizationHeader)>;
    // The failed request and its error; both none when there was nothing to refresh with.
    using Failure = std::function<void(const platform::HttpTaskPtr& request,
                                       const std::optional<platform::Error>& error)>;

    Success success;
    Failure failure;
};
