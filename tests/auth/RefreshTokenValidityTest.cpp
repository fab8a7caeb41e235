/*
 * Checks which error bodies mean that a refresh token can no longer be used. The rule leans
 * towards keeping it: only certain error types end it, or the status "unauthorized" when no error
 * type is given, while unclear, unreadable or absent answers leave it valid. The fixture also
 * records log lines, because a body that cannot be parsed must be reported and the others must
 * not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auth/RefreshTokenValidity.h"
#include "services/DebugLog.h"
#include "support/TestEnvironment.h"

namespace {

class RefreshTokenValidityTest : public ::testing::Test {
protected:
    RefreshTokenValidityTest() {
        DebugLog::shared().setObserver([this](const std::string& line) { lines.push_back(line); });
    }
    // The shared log would otherwise keep calling an observer whose fixture no longer exists.
    ~RefreshTokenValidityTest() override { DebugLog::shared().setObserver(nullptr); }

    std::vector<std::string> lines;
    testing_support::TestEnvironment environment;
};

TEST_F(RefreshTokenValidityTest, errorBodiesThatEndTheRefreshToken) {
    struct Case {
        std::string body;
        bool valid;
    };
    // A null "error_type" counts as absent, so "status" decides. Values must match in type and
    // letter case: an array around a listed type, or the same word in capitals, leaves the token
    // valid.
    const Case cases[] = {
        {R"({"error_type":"refresh_token_already_used"})", false},
        {R"({"error_type":"invalid_refresh_token"})", false},
        {R"({"error_type":"expired_refresh_token"})", false},
        {R"({"error_type":"refresh_token_revoked"})", false},
        {R"({"status":"unauthorized"})", false},
        {R"({"error_type":null,"status":"unauthorized"})", false},
        // "error_type" decides when present, whatever "status" says.
        {R"({"error_type":"invalid_grant","status":"unauthorized"})", true},
        {R"({"error_type":"server_error"})", true},
        {R"({"error_type":["invalid_refresh_token"]})", true},
        {R"({"error_type":"INVALID_REFRESH_TOKEN"})", true},
        {R"({"status":"forbidden"})", true},
        {R"({"status":401})", true},
        {R"({})", true},
        {R"(["invalid_refresh_token"])", true},
        {R"("unauthorized")", true},
        {"", true},
    };
    for (const auto& c : cases) EXPECT_EQ(isRefreshTokenValidForResponseBody(c.body), c.valid) << c.body;
    // Even the empty body is not reported, although it is not JSON.
    EXPECT_TRUE(lines.empty());
}

TEST_F(RefreshTokenValidityTest, bodyThatIsNotJsonCountsAsValidAndIsReported) {
    EXPECT_TRUE(isRefreshTokenValidForResponseBody("<html>502 Bad Gateway</html>"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("RVNLOG - refreshToken serilization of json failed:  - ")) << lines[0];
    // Some reason must follow the prefix, but its wording is left open.
    EXPECT_GT(lines[0].size(), std::string("RVNLOG - refreshToken serilization of json failed:  - ").size());
}

TEST_F(RefreshTokenValidityTest, requestWithoutAnswerCountsAsValid) {
    EXPECT_TRUE(isDataRefreshTokenValid(nullptr));
}

}  // namespace
