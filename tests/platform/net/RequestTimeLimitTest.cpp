// The environment's ceiling on request time-outs, over real HTTP to a loopback server.
#include "platform/net/RequestTimeLimit.h"

#include "HttpSessionFixture.h"
#include "platform/Environment.h"

namespace platform {
namespace {

using testing_support::LoopbackServer;

TEST(RequestTimeLimitRuleTest, theShorterOfTheAskedTimeOutAndTheCeilingApplies) {
    EXPECT_DOUBLE_EQ(RequestTimeLimit::applied(60), 60) << "no environment";
    Environment environment;
    EXPECT_EQ(RequestTimeLimit::current(), std::nullopt);
    EXPECT_DOUBLE_EQ(RequestTimeLimit::applied(60), 60);
    RequestTimeLimit::set(1);
    EXPECT_DOUBLE_EQ(RequestTimeLimit::applied(60), 1);
    EXPECT_DOUBLE_EQ(RequestTimeLimit::applied(0.5), 0.5);
    RequestTimeLimit::set(std::nullopt);
    EXPECT_DOUBLE_EQ(RequestTimeLimit::applied(60), 60);
}

TEST(RequestTimeLimitRuleTest, eachEnvironmentStartsWithoutACeiling) {
    {
        Environment first;
        RequestTimeLimit::set(1);
    }
    Environment second;
    EXPECT_EQ(RequestTimeLimit::current(), std::nullopt);
}

class RequestTimeLimitTest : public HttpSessionFixture {
protected:
    Environment environment;
};

TEST_F(RequestTimeLimitTest, ceilingEndsALongTimeOutRequestToAServerThatDoesNotAnswer) {
    server.get("/silent", server.delayed(30, LoopbackServer::text(200, "late")));
    makeSession({.timeoutSeconds = 60});
    RequestTimeLimit::set(0.2);
    auto outcome = send(HttpSession::Request::get("silent"));
    wait(outcome);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, URLErrorCode::timedOut);
    EXPECT_EQ(outcome->calls, 1);
}

}  // namespace
}  // namespace platform
