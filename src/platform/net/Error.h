#pragma once

#include <string>

namespace platform {

// Codes of the URL-loading error domain that the system acts on.
struct URLErrorCode {
    static constexpr long unknown = -1;
    static constexpr long cancelled = -999;
    static constexpr long badURL = -1000;
    static constexpr long timedOut = -1001;
    static constexpr long unsupportedURL = -1002;
    static constexpr long cannotFindHost = -1003;
    static constexpr long cannotConnectToHost = -1004;
    static constexpr long networkConnectionLost = -1005;
    static constexpr long tooManyRedirects = -1007;
    static constexpr long notConnectedToInternet = -1009;
    static constexpr long badServerResponse = -1011;
    static constexpr long userCancelledAuthentication = -1012;
    static constexpr long cannotDecodeContentData = -1016;
    static constexpr long dataLengthExceedsMaximum = -1103;
    static constexpr long secureConnectionFailed = -1200;
    static constexpr long serverCertificateUntrusted = -1202;
};

// A platform error object: what failed, why, and for which address. A failure that came with
// an HTTP answer keeps its status and body.
struct Error {
    static constexpr const char* urlDomain = "NSURLErrorDomain";
    static constexpr const char* responseSerializationDomain =
        "com.alamofire.error.serialization.response";
    static constexpr const char* cocoaDomain = "NSCocoaErrorDomain";
    static constexpr long jsonReadingCorrupt = 3840;

    std::string domain;
    long code = 0;
    std::string description;
    std::string failureReason;
    std::string failingURL;
    int statusCode = 0;  // 0 when no HTTP answer came
    std::string responseBody;

    bool hasResponse() const { return statusCode != 0; }

    // A URL-loading failure with the standard text for its code; detail (the transport's own
    // message) becomes the failure reason when given.
    static Error url(long code, std::string failingURL, std::string detail = {});
    // An HTTP answer whose status is outside 200..299.
    static Error httpStatus(int statusCode, std::string failingURL, std::string body);
    // A body that should have been JSON and is not; parserMessage says where it broke.
    static Error jsonParse(std::string parserMessage, std::string failingURL, int statusCode,
                           std::string body);
};

}  // namespace platform
