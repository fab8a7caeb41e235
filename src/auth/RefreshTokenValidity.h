#pragma once

#include <string>

#include "platform/net/HttpTask.h"

// Whether the refresh token is still usable after a failed identity-service request, judged
// from the failed answer's body that the request keeps. The token is no longer valid when the
// body's "error_type" names a used, invalid, expired or revoked refresh token or, without
// "error_type", when its "status" is "unauthorized". No request, no answer, no body or any
// other body: still valid. A body that is not JSON is reported to the remote error log.
bool isDataRefreshTokenValid(const platform::HttpTaskPtr& failedRequest);
bool isRefreshTokenValidForResponseBody(const std::string& body);

// Whether the identity service refused a refresh because the refresh token itself is no longer
// usable: the body test above says so, or the answer is a 4xx "invalid_grant" error. A
// time-out, a dropped connection, a server error or a body that is not an error answer is not.
bool isRefreshTokenRefused(const platform::HttpTaskPtr& failedRequest);
