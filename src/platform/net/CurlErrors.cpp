/*
 * Maps a failed libcurl transfer to a URL-loading error. codeFor looks at the size limit first,
 * then at the group of TLS failures, then at single codes, with failed connects decided by the
 * socket error. toError adds the failing URL and a readable text to that number.
 */
#include "platform/net/CurlErrors.h"

#include <cerrno>

namespace platform {
namespace {

// An unreachable network or host is reported as being offline. Other values, such as ECONNREFUSED
// or 0 for unknown, blame the host.
long connectFailureCode(long osErrno) {
    switch (osErrno) {
        case ENETUNREACH:
        case EHOSTUNREACH:
        case ENETDOWN:
            return URLErrorCode::notConnectedToInternet;
        default:
            return URLErrorCode::cannotConnectToHost;
    }
}

// CURLE_PEER_FAILED_VERIFICATION is not in this group, so that codeFor can report it separately as
// an untrusted certificate.
bool isTlsFailure(CURLcode code) {
    switch (code) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED:
            return true;
        default:
            return false;
    }
}

}  // namespace

long CurlErrors::codeFor(CURLcode code, long osErrno, bool tooLarge) {
    // The flag has to be tested before the code: a body callback that refuses data makes libcurl
    // report CURLE_WRITE_ERROR, which would otherwise end as unknown.
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) return URLErrorCode::dataLengthExceedsMaximum;
    if (isTlsFailure(code)) return URLErrorCode::secureConnectionFailed;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return URLErrorCode::timedOut;
        case CURLE_COULDNT_CONNECT: return connectFailureCode(osErrno);
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return URLErrorCode::cannotFindHost;
        // In these cases the exchange had begun but broke off or brought no answer, unlike the
        // failures to resolve or connect above.
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING: return URLErrorCode::networkConnectionLost;
        case CURLE_PEER_FAILED_VERIFICATION: return URLErrorCode::serverCertificateUntrusted;
        case CURLE_UNSUPPORTED_PROTOCOL: return URLErrorCode::unsupportedURL;
        case CURLE_URL_MALFORMAT: return URLErrorCode::badURL;
        case CURLE_BAD_CONTENT_ENCODING: return URLErrorCode::cannotDecodeContentData;
        case CURLE_TOO_MANY_REDIRECTS: return URLErrorCode::tooManyRedirects;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
        case CURLE_QUIC_CONNECT_ERROR: return URLErrorCode::badServerResponse;
        case CURLE_ABORTED_BY_CALLBACK: return URLErrorCode::cancelled;
        default: return URLErrorCode::unknown;
    }
}

Error CurlErrors::toError(CURLcode code, long osErrno, bool tooLarge, std::string failingURL,
                          std::string detail) {
    // Without a specific message, libcurl's general text for the code is used, so the error still
    // says something.
    if (detail.empty()) detail = curl_easy_strerror(code);
    return Error::url(codeFor(code, osErrno, tooLarge), std::move(failingURL), std::move(detail));
}

}  // namespace platform
