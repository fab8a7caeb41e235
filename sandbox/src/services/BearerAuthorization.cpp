/*
 * Turns the bearer token of a request into a user profile, or into a finished 401 reply. On an
 * empty result the response already holds its error, so callers return without writing to it.
 */
#include "services/BearerAuthorization.h"

#include "http/Reply.h"
#include "http/RequestHeaders.h"

namespace sandbox {

std::optional<UserProfile> requireBearerUser(SandboxContext& context, const httplib::Request& req,
                                             httplib::Response& res) {
    const auto token = bearerToken(req);
    if (!token) {
        res.set_header("WWW-Authenticate", "Bearer realm=\"Ravnor\"");
        replyError(res, 401, "invalid_token", "missing_access_token",
                   "The request carries no bearer token.");
        return std::nullopt;
    }
    const AccessCheck check = context.tokens.check(*token, context.clock.now());
    std::optional<UserProfile> user;
    if (check.username) user = context.users.find(*check.username);
    // Covers both a failed check and a username that has no user any more; the second may bring no
    // errorType, hence the fallback type below.
    if (!user) {
        res.set_header("WWW-Authenticate", "Bearer realm=\"Ravnor\", error=\"invalid_token\"");
        const std::string type = check.errorType.empty() ? "invalid_access_token" : check.errorType;
        replyError(res, 401, "invalid_token", type, "The access token is not valid.");
    }
    return user;
}

}  // namespace sandbox
