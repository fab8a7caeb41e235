/*
 * Decides whether a transport result counts as a failure for the caller.
 */
#include "platform/net/HttpAnswer.h"

namespace platform {

std::optional<Error> HttpAnswer::failure(bool redirectsAllowed, bool anyStatus) const {
    if (error) return error;
    // Past this check a response exists, so a nullopt result guarantees one.
    if (!response) return Error::url(URLErrorCode::badServerResponse, {});
    if (anyStatus || response->isSuccess() || (redirectsAllowed && response->isRedirect())) {
        return std::nullopt;
    }
    return Error::httpStatus(response->statusCode, response->url.string(), response->body);
}

}  // namespace platform
