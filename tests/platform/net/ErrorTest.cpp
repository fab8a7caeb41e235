/*
 * Pins the domains, codes and texts of the errors that failed requests turn into. The factories on
 * Error build three kinds: a response with a failing status, a loading failure without a response,
 * and a body that is not JSON. CurlErrors leads into the second kind: it picks a loading code from
 * a libcurl result, a system errno and a size flag, and then builds the error with the address and
 * a message.
 */
#include "platform/net/Error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/net/CurlErrors.h"

namespace platform {
namespace {

// The code is -1011 while the HTTP status is kept separately in statusCode, so a caller that wants
// to recognise a 401 has to read statusCode.
TEST(Error, httpStatusFailureKeepsStatusAndBodyAndNamesTheReason) {
    auto error = Error::httpStatus(401, "https://id.ravnor.no/api/oauth/accesstoken", "{\"status\":\"unauthorized\"}");
    EXPECT_EQ(error.domain, "com.alamofire.error.serialization.response");
    EXPECT_EQ(error.code, -1011);
    EXPECT_EQ(error.description, "Request failed: unauthorized (401)");
    EXPECT_EQ(error.failureReason, "Request failed: unauthorized (401)");
    EXPECT_EQ(error.failingURL, "https://id.ravnor.no/api/oauth/accesstoken");
    EXPECT_TRUE(error.hasResponse());
    EXPECT_EQ(error.statusCode, 401);
    EXPECT_EQ(error.responseBody, "{\"status\":\"unauthorized\"}");
}

TEST(Error, statusWithoutItsOwnReasonUsesItsClass) {
    EXPECT_EQ(Error::httpStatus(404, "", "").description, "Request failed: not found (404)");
    EXPECT_EQ(Error::httpStatus(500, "", "").description, "Request failed: internal server error (500)");
    // 418 has no text of its own here and falls back to the wording for 4xx, as 599 does for 5xx.
    // The number is still printed.
    EXPECT_EQ(Error::httpStatus(418, "", "").description, "Request failed: client error (418)");
    EXPECT_EQ(Error::httpStatus(599, "", "").description, "Request failed: server error (599)");
}

// The description follows from the code, while the transport's own message goes into
// failureReason. Without a message, the reason falls back to a text for the code, here
// "cancelled".
TEST(Error, urlErrorUsesTheTransportDetailAsReasonWhenGiven) {
    auto error = Error::url(URLErrorCode::timedOut, "http://127.0.0.1:1/x", "Operation timed out after 200 ms");
    EXPECT_EQ(error.domain, "NSURLErrorDomain");
    EXPECT_EQ(error.code, -1001);
    EXPECT_EQ(error.description, "The request timed out.");
    EXPECT_EQ(error.failureReason, "Operation timed out after 200 ms");
    EXPECT_FALSE(error.hasResponse());
    EXPECT_EQ(Error::url(URLErrorCode::cancelled, "").failureReason, "cancelled");
}

TEST(Error, jsonParseFailureIsTheCocoaReadingError) {
    auto error = Error::jsonParse("syntax error at 1", "http://h/x", 200, "<html>");
    EXPECT_EQ(error.domain, "NSCocoaErrorDomain");
    EXPECT_EQ(error.code, 3840);
    EXPECT_EQ(error.failureReason, "syntax error at 1");
    // The exchange itself succeeded with 200, so status and body are kept to show what arrived in
    // place of JSON.
    EXPECT_EQ(error.statusCode, 200);
    EXPECT_EQ(error.responseBody, "<html>");
}

struct CurlCase {
    CURLcode code;
    // Splits CURLE_COULDNT_CONNECT: ECONNREFUSED gives -1004, while ENETUNREACH and EHOSTUNREACH
    // give -1009. It is 0 where the row has no system error.
    long osErrno;
    // libcurl reports CURLE_WRITE_ERROR when a write callback refuses data. This flag marks the
    // size limit as the cause, which turns the result into -1103.
    bool tooLarge;
    // Written as a bare number in the rows, so a changed value in URLErrorCode would make a row
    // fail.
    long expected;
};

class CurlErrorMapping : public ::testing::TestWithParam<CurlCase> {};

TEST_P(CurlErrorMapping, transportFailureBecomesTheUrlLoadingCode) {
    const auto& c = GetParam();
    EXPECT_EQ(CurlErrors::codeFor(c.code, c.osErrno, c.tooLarge), c.expected) << curl_easy_strerror(c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CurlErrorMapping,
    ::testing::Values(CurlCase{CURLE_OPERATION_TIMEDOUT, 0, false, -1001},
                      CurlCase{CURLE_COULDNT_CONNECT, ECONNREFUSED, false, -1004},
                      CurlCase{CURLE_COULDNT_CONNECT, ENETUNREACH, false, -1009},
                      CurlCase{CURLE_COULDNT_CONNECT, EHOSTUNREACH, false, -1009},
                      CurlCase{CURLE_COULDNT_RESOLVE_HOST, 0, false, -1003},
                      CurlCase{CURLE_PARTIAL_FILE, 0, false, -1005},
                      CurlCase{CURLE_RECV_ERROR, ECONNRESET, false, -1005},
                      CurlCase{CURLE_GOT_NOTHING, 0, false, -1005},
                      CurlCase{CURLE_PEER_FAILED_VERIFICATION, 0, false, -1202},
                      CurlCase{CURLE_SSL_CONNECT_ERROR, 0, false, -1200},
                      CurlCase{CURLE_SSL_CACERT_BADFILE, 0, false, -1200},
                      CurlCase{CURLE_FILESIZE_EXCEEDED, 0, false, -1103},
                      CurlCase{CURLE_WRITE_ERROR, 0, true, -1103},
                      CurlCase{CURLE_BAD_CONTENT_ENCODING, 0, false, -1016},
                      CurlCase{CURLE_UNSUPPORTED_PROTOCOL, 0, false, -1002},
                      CurlCase{CURLE_WEIRD_SERVER_REPLY, 0, false, -1011},
                      CurlCase{CURLE_OUT_OF_MEMORY, 0, false, -1}));

TEST(CurlErrorMapping, errorCarriesTheFailingAddressAndCurlsMessage) {
    auto error = CurlErrors::toError(CURLE_COULDNT_RESOLVE_HOST, 0, false, "https://nowhere.invalid/x", "");
    EXPECT_EQ(error.code, -1003);
    EXPECT_EQ(error.failingURL, "https://nowhere.invalid/x");
    // The message passed in is empty, so the reason has to come from libcurl's own text for the
    // code.
    EXPECT_EQ(error.failureReason, curl_easy_strerror(CURLE_COULDNT_RESOLVE_HOST));
}

}  // namespace
}  // namespace platform
