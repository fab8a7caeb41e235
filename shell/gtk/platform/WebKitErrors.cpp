/*
 * Sorts a load's GError by domain, then by code, into a platform error. errorOfLoadFailure()
 * settles null errors and policy errors itself and leaves the rest to codeOf(), which picks the
 * table for the domain; what no table knows becomes unknown.
 */
#include "gtk/platform/WebKitErrors.h"

#include <gio/gio.h>
#include <webkit/webkit.h>

#include "platform/web/WebKitError.h"

namespace platform::gtk {
namespace {

long ioErrorCode(int code) {
    switch (code) {
    case G_IO_ERROR_TIMED_OUT: return URLErrorCode::timedOut;
    case G_IO_ERROR_CONNECTION_REFUSED: return URLErrorCode::cannotConnectToHost;
    case G_IO_ERROR_HOST_NOT_FOUND: return URLErrorCode::cannotFindHost;
    case G_IO_ERROR_NETWORK_UNREACHABLE: return URLErrorCode::notConnectedToInternet;
    case G_IO_ERROR_CANCELLED: return URLErrorCode::cancelled;
    case G_IO_ERROR_CONNECTION_CLOSED:
    case G_IO_ERROR_PARTIAL_INPUT: return URLErrorCode::networkConnectionLost;
    default: return URLErrorCode::unknown;
    }
}

long webKitNetworkCode(int code) {
    switch (code) {
    // WebKitEngine::onLoadFailed() relies on this code to recognise a load stopped by its timer.
    case WEBKIT_NETWORK_ERROR_CANCELLED: return URLErrorCode::cancelled;
    case WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL: return URLErrorCode::unsupportedURL;
    case WEBKIT_NETWORK_ERROR_TRANSPORT: return URLErrorCode::networkConnectionLost;
    default: return URLErrorCode::unknown;
    }
}

long codeOf(const GError* error) {
    // Codes are numbered separately in each domain, so the domain must be matched before the
    // number means anything.
    if (error->domain == G_IO_ERROR) return ioErrorCode(error->code);
    if (error->domain == G_RESOLVER_ERROR) return URLErrorCode::cannotFindHost;
    if (error->domain == G_TLS_ERROR) return URLErrorCode::secureConnectionFailed;
    if (error->domain == WEBKIT_NETWORK_ERROR) return webKitNetworkCode(error->code);
    return URLErrorCode::unknown;
}

}  // namespace

Error errorOfLoadFailure(const GError* error, const std::string& failingURL) {
    if (error == nullptr) return Error::url(URLErrorCode::unknown, failingURL);
    const std::string detail = error->message ? error->message : "";
    if (error->domain == WEBKIT_POLICY_ERROR) {
        // A load interrupted by a policy decision gets WebKit's own error; other policy errors
        // count as an unsupported address and keep the message.
        if (error->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)
            return WebKitError::frameLoadInterrupted(failingURL);
        return Error::url(URLErrorCode::unsupportedURL, failingURL, detail);
    }
    return Error::url(codeOf(error), failingURL, detail);
}

}  // namespace platform::gtk
