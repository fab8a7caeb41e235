/*
 * Builds Error objects for three kinds of failure: a broken transport, an unwanted HTTP status and
 * a body that is not JSON. Two lookup functions supply fixed English texts, one keyed by URL error
 * code and one by status. The factories combine these with what the caller passes and move the
 * strings in. They share no state, so the order of calls does not matter.
 */
#include "platform/net/Error.h"

#include <utility>

namespace platform {
namespace {

// A switch over the negative codes of URLErrorCode. The returned pointers are string literals, so
// they stay valid for the whole run.
const char* descriptionOfURLCode(long code) {
    switch (code) {
        case URLErrorCode::cancelled: return "cancelled";
        case URLErrorCode::badURL: return "bad URL";
        case URLErrorCode::timedOut: return "The request timed out.";
        case URLErrorCode::unsupportedURL: return "unsupported URL";
        case URLErrorCode::cannotFindHost: return "A server with the specified hostname could not be found.";
        case URLErrorCode::cannotConnectToHost: return "Could not connect to the server.";
        case URLErrorCode::networkConnectionLost: return "The network connection was lost.";
        case URLErrorCode::tooManyRedirects: return "too many HTTP redirects";
        case URLErrorCode::notConnectedToInternet: return "The Internet connection appears to be offline.";
        case URLErrorCode::badServerResponse: return "bad server response";
        case URLErrorCode::cannotDecodeContentData: return "cannot decode raw data";
        case URLErrorCode::dataLengthExceedsMaximum: return "data length exceeds maximum";
        case URLErrorCode::secureConnectionFailed:
            return "An SSL error has occurred and a secure connection to the server cannot be made.";
        case URLErrorCode::serverCertificateUntrusted:
            return "The certificate for this server is invalid.";
        // Codes without a case end here, for instance unknown (-1), so the result is never null.
        default: return "unknown error";
    }
}

// The lower-case reason phrase the platform shows for a status code.
const char* reasonOfStatus(int status) {
    // Statuses with a phrase of their own are matched first; the ranges below serve the rest. 404
    // gives "not found", while 418 has no case and becomes "client error".
    switch (status) {
        case 300: return "multiple choices";
        case 301: return "moved permanently";
        case 302: return "found";
        case 303: return "see other";
        case 304: return "not modified";
        case 307: return "temporarily redirected";
        case 308: return "permanent redirect";
        case 400: return "bad request";
        case 401: return "unauthorized";
        case 402: return "payment required";
        case 403: return "forbidden";
        case 404: return "not found";
        case 405: return "method not allowed";
        case 406: return "unacceptable";
        case 408: return "request timed out";
        case 409: return "conflict";
        case 410: return "no longer exists";
        case 412: return "precondition failed";
        case 413: return "request too large";
        case 415: return "unsupported media type";
        case 422: return "unprocessable entity";
        case 429: return "too many requests";
        case 500: return "internal server error";
        case 501: return "unimplemented";
        case 502: return "bad gateway";
        case 503: return "service unavailable";
        case 504: return "gateway timed out";
        default: break;
    }
    // Reached when the switch found nothing. Each range covers one hundred statuses, and whatever
    // fits none of them, such as 507, gets the last text.
    if (status >= 100 && status < 200) return "informational";
    if (status >= 200 && status < 300) return "success";
    if (status >= 300 && status < 400) return "redirected";
    if (status >= 400 && status < 500) return "client error";
    return "server error";
}

}  // namespace

// Leaves statusCode at 0, so hasResponse() is false for errors made here.
Error Error::url(long code, std::string failingURL, std::string detail) {
    Error error;
    error.domain = urlDomain;
    error.code = code;
    error.description = descriptionOfURLCode(code);
    // The description must be set before this line, because it doubles as the reason when no
    // detail was given.
    error.failureReason = detail.empty() ? error.description : std::move(detail);
    error.failingURL = std::move(failingURL);
    return error;
}

// Status 404 gives the description "Request failed: not found (404)", and the failure reason
// repeats it.
Error Error::httpStatus(int statusCode, std::string failingURL, std::string body) {
    Error error;
    error.domain = responseSerializationDomain;
    // The code is the same for every status; callers tell 404 from 500 by statusCode.
    error.code = URLErrorCode::badServerResponse;
    error.description = "Request failed: " + std::string(reasonOfStatus(statusCode)) + " (" +
                        std::to_string(statusCode) + ")";
    error.failureReason = error.description;
    error.failingURL = std::move(failingURL);
    error.statusCode = statusCode;
    error.responseBody = std::move(body);
    return error;
}

// Keeps the status and body of the answer, which may well have been a 200, so a caller can still
// inspect what arrived. The description is fixed; the position or cause is found in failureReason.
Error Error::jsonParse(std::string parserMessage, std::string failingURL, int statusCode,
                       std::string body) {
    Error error;
    error.domain = cocoaDomain;
    error.code = jsonReadingCorrupt;
    error.description = "The data couldn't be read because it isn't in the correct format.";
    error.failureReason = std::move(parserMessage);
    error.failingURL = std::move(failingURL);
    error.statusCode = statusCode;
    error.responseBody = std::move(body);
    return error;
}

}  // namespace platform
