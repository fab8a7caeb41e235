#pragma once

#include <functional>
#include <string>

#include "auth/RVNAuthFailure.h"

// One caller waiting in the OAuth client's queue for an "Authorization" header.
struct RVNOAuthRequestResponse {
    using Success = std::function<void(const std::string& authorizationHeader)>;
    using Failure = std::function<void(const RVNAuthFailure& failure)>;

    Success success;
    Failure failure;
};
