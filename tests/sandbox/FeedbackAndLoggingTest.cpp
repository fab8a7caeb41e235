/*
 * Sends app feedback and remote log lines as GET requests and reads back what the sandbox stored
 * under "feedback" and "logs". The values travel percent-encoded in the query, partly also in the
 * path and a header, and are compared in decoded form. Each kind has a counterpart test in which
 * the request is refused and nothing may be stored.
 */
#include "SandboxTest.h"

namespace sandbox_test {
namespace {

using FeedbackAndLoggingTest = SandboxTest;

TEST_F(FeedbackAndLoggingTest, feedbackOfEachBrandIsRecordedWithItsMembers) {
    const struct {
        const char* path;
        const char* brand;
    } cases[] = {{"/ravnor/trakkoappFeedback", "ravnor"}, {"/vesko/trackingappFeedback", "vesko"}};
    for (const auto& c : cases) {
        // "%2B" has to become a plus sign and "%C3%A5" the UTF-8 letter å. The blanks around the
        // email's dash are kept, not trimmed.
        const std::string query =
            "?name=Ola%20Nordmann&email=%20-%20&mobile=%2B4798765432"
            "&comment=Bra%20app%2C%20bl%C3%A5%20knapp&timestamp=1700000000";
        const auto answer =
            client.http().Get(std::string(c.path) + query, {{"Accept", "application/json"}});
        ASSERT_TRUE(answer) << c.path;
        EXPECT_EQ(answer->status, 200) << c.path;
    }
    const auto feedback = carrier.submissions("feedback");
    ASSERT_EQ(feedback.size(), 2u);
    // Submissions come back in the order they were sent, so index i belongs to cases[i].
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(feedback[i].value("brand", ""), cases[i].brand);
        EXPECT_EQ(feedback[i].value("name", ""), "Ola Nordmann");
        EXPECT_EQ(feedback[i].value("email", ""), " - ");
        EXPECT_EQ(feedback[i].value("mobile", ""), "+4798765432");
        EXPECT_EQ(feedback[i].value("comment", ""), "Bra app, blå knapp");
        // The timestamp is stored as text; value() with a string fallback throws if the member
        // holds a number.
        EXPECT_EQ(feedback[i].value("timestamp", ""), "1700000000");
    }
}

TEST_F(FeedbackAndLoggingTest, feedbackWithoutCommentOrOnTheOtherBrandsPathIsRefused) {
    // The path is right but the comment is missing, hence 400. The next two have a comment but
    // pair one brand with the other's page name, which is an unknown path and gives 404.
    EXPECT_EQ(client.http().Get("/ravnor/trakkoappFeedback?name=x")->status, 400);
    EXPECT_EQ(client.http().Get("/ravnor/trackingappFeedback?comment=x")->status, 404);
    EXPECT_EQ(client.http().Get("/vesko/trakkoappFeedback?comment=x")->status, 404);
    EXPECT_TRUE(carrier.submissions("feedback").empty());
}

TEST_F(FeedbackAndLoggingTest, remoteLogLinesAreRecordedWithOsDeviceKindAndContent) {
    // The operating system, device kind and app are read from the path segments, the content from
    // the query and the device id from the header. The two "%20" in a row must stay two spaces.
    const auto answer = client.http().Get(
        "/sporing/mobile/logger/iOS/tablet/trakko/"
        "log.html?content=DeviceToken%3A%20abc%20build%3A100%20"
        "%20startRegisterPush%20-%20401",
        {{"X-Device-Id", "abc"}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    const auto logs = carrier.submissions("logs");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].value("os", ""), "iOS");
    EXPECT_EQ(logs[0].value("deviceKind", ""), "tablet");
    EXPECT_EQ(logs[0].value("app", ""), "trakko");
    EXPECT_EQ(logs[0].value("content", ""), "DeviceToken: abc build:100  startRegisterPush - 401");
    EXPECT_EQ(logs[0].value("deviceId", ""), "abc");
}

TEST_F(FeedbackAndLoggingTest, remoteLogLineWithoutContentIsRefused) {
    // "mobile" is accepted as a device kind by the path, so the 400 is about the missing content.
    EXPECT_EQ(client.http().Get("/sporing/mobile/logger/iOS/mobile/trakko/log.html")->status, 400);
    EXPECT_TRUE(carrier.submissions("logs").empty());
}

}  // namespace
}  // namespace sandbox_test
