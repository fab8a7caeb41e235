#pragma once

#include <optional>

#include "platform/net/Error.h"
#include "platform/net/HttpTask.h"

// Why an identity-service flow (code exchange, header for a caller, session start address)
// gave the caller nothing.
struct RVNAuthFailure {
    enum class Kind {
        noToken,              // nothing stored to refresh with: only a new login helps
        transport,            // the request failed: no connection, time-out, an error answer
        badAnswer,            // an answer that does not carry what was asked for
        refreshTokenInvalid,  // the identity service refused the refresh token
        loggedOut,            // the user logged out while the request waited (a cancelled error)
    };

    Kind kind = Kind::noToken;
    platform::HttpTaskPtr request;         // the failed request; none when none was sent
    std::optional<platform::Error> error;  // none without a token

    static RVNAuthFailure noToken() { return {}; }
    static RVNAuthFailure transport(platform::HttpTaskPtr request, platform::Error error) {
        return {Kind::transport, std::move(request), std::move(error)};
    }
    static RVNAuthFailure badAnswer(platform::HttpTaskPtr request, platform::Error error) {
        return {Kind::badAnswer, std::move(request), std::move(error)};
    }
    static RVNAuthFailure refreshTokenInvalid(platform::HttpTaskPtr request, platform::Error error) {
        return {Kind::refreshTokenInvalid, std::move(request), std::move(error)};
    }
    static RVNAuthFailure loggedOut(platform::Error error) { return {Kind::loggedOut, nullptr, std::move(error)}; }
};
