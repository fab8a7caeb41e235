/*
 * Runs the exchange of an authorization code for tokens from end to end against the loopback
 * server. The client sends a nonce with the code, and success requires an answer whose identity
 * token is meant for the running brand's client and carries that same nonce. Each test installs an
 * answer, calls exchange, which waits for the queue to settle, and then examines the outcome and
 * the recorded request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IdentityTokens.h"
#include "OAuthClientFixture.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/ByteEncoding.h"
#include "support/FailureRecord.h"

namespace {

using auth_testing::OAuthClientFixture;
using testing_support::LoopbackServer;

// Gathers what the callbacks report: the failure side is filled in through authRecorder(), the
// success side by the lambda in exchange. If succeeded and failed are both false after settling,
// neither callback ran.
struct Outcome : testing_support::FailureRecord {
    bool succeeded = false;
    std::optional<RVNOAuthToken> token;
};

class RVNOAuthClientExchangeTest : public OAuthClientFixture {
protected:
    Outcome exchange(const std::string& code) {
        Outcome outcome;
        client->authenticateOAuthWithCode(
            code,
            [&outcome](const RVNOAuthToken& token) {
                outcome.succeeded = true;
                outcome.token = token;
            },
            outcome.authRecorder());
        // The callbacks write to the local outcome by reference, so they have to run before this
        // method returns.
        settle();
        return outcome;
    }

    // Answers the code exchange with a token whose identity token carries the nonce that
    // nonceFor makes of the nonce sent.
    void answerWithNonce(std::function<std::string(const std::string&)> nonceFor) {
        // The client picks the nonce, so the identity token can only be made once the request is
        // there. nonceFor is captured by copy because the handler runs after answerWithNonce has
        // returned.
        answerTokenRequests([this, nonceFor](const httplib::Request& request, httplib::Response& response) {
            const auto idToken = identityToken(nonceFor(request.get_param_value("nonce")));
            LoopbackServer::json(200, tokenAnswer("access-1", "refresh-1", 3600, idToken))(request, response);
        });
    }

    static std::string expectedBasicHeader(bool isVeskoApp) {
        const auto brand = auth_testing::brandCredentials(isVeskoApp);
        // Built from the credentials and not from clientToken(), so that the two can be checked
        // against each other.
        return "Basic " + platform::ByteEncoding::base64(brand.clientID + ":" + brand.clientSecret);
    }
};

TEST_F(RVNOAuthClientExchangeTest, codeIsExchangedWithANewNonceForTheCheckedToken) {
    answerWithNonce([](const std::string& sent) { return sent; });
    const auto outcome = exchange("code-1");
    ASSERT_TRUE(outcome.succeeded);
    ASSERT_TRUE(outcome.token);
    EXPECT_EQ(outcome.token->accessToken, "access-1");
    EXPECT_EQ(outcome.token->refreshToken, "refresh-1");

    const auto request = server.lastRequest();
    EXPECT_EQ(request.path, tokenPath);
    EXPECT_EQ(request.header("Authorization"), expectedBasicHeader(false));
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    // The nonce cannot be known in advance, so it is taken from the recorded request and then
    // looked for in the returned token and in the body.
    const std::string nonce = request.params.find("nonce")->second;
    EXPECT_EQ(outcome.token->nonce, nonce);
    // The body is compared as a whole, which also fixes the order of the fields and the
    // percent-encoding of the redirect address: ":" becomes %3A and "/" becomes %2F.
    EXPECT_EQ(request.body, "grant_type=authorization_code&code=code-1&nonce=" + nonce +
                                "&redirect_uri=http%3A%2F%2Flocalhost");
    EXPECT_FALSE(RVNOAuthTokenStore::oAuthToken());  // storing is the caller's business
}

TEST_F(RVNOAuthClientExchangeTest, answersThatDoNotProveTheNonceAreBadAnswers) {
    struct Case {
        const char* name;
        LoopbackServer::Handler answer;
    };
    const auto sister = auth_testing::brandCredentials(true);
    std::vector<Case> cases;
    // The null handler marks the row that the loop answers through answerWithNonce, which installs
    // a handler itself. Appending "0" there gives a nonce that differs from any nonce sent.
    cases.push_back({"nonce differs", nullptr});
    cases.push_back({"no identity token", LoopbackServer::json(200, tokenAnswer("a", "r"))});
    cases.push_back({"identity token for another client",
                     [sister](const httplib::Request& request, httplib::Response& response) {
                         // This token is correctly signed with the sister brand's secret and
                         // returns the right nonce, so it fails only because it is meant for
                         // another client.
                         const auto idToken = auth_testing::signedIdentityToken(
                             {{"aud", sister.clientID}, {"nonce", request.get_param_value("nonce")}},
                             sister.clientSecret);
                         LoopbackServer::json(200, tokenAnswer("a", "r", 3600, idToken))(request, response);
                     }});
    cases.push_back({"not JSON", LoopbackServer::notJson()});
    for (const auto& c : cases) {
        if (c.answer) {
            answerTokenRequests(c.answer);
        } else {
            answerWithNonce([](const std::string& sent) { return sent + "0"; });
        }
        const auto outcome = exchange("code-1");
        EXPECT_FALSE(outcome.succeeded) << c.name;
        EXPECT_TRUE(outcome.failed) << c.name;
        EXPECT_EQ(outcome.kind, RVNAuthFailure::Kind::badAnswer) << c.name;
        EXPECT_NE(outcome.request, nullptr) << c.name;
        ASSERT_TRUE(outcome.error) << c.name;
        EXPECT_EQ(outcome.error->code, platform::URLErrorCode::badServerResponse) << c.name;
    }
}

TEST_F(RVNOAuthClientExchangeTest, rejectedExchangeFailsWithTheRequestAndItsError) {
    answerTokenRequests(LoopbackServer::json(400, {{"error_type", "invalid_grant"}}));
    const auto outcome = exchange("used-code");
    ASSERT_TRUE(outcome.failed);
    // An error status counts as a transport failure. The badAnswer kind is for answers whose
    // content does not hold up, such as those in the test above.
    EXPECT_EQ(outcome.kind, RVNAuthFailure::Kind::transport);
    ASSERT_NE(outcome.request, nullptr);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->statusCode, 400);
    // The body stays readable through the failed request, so a caller can still find out the
    // error_type.
    EXPECT_EQ(outcome.request->response()->body, R"({"error_type":"invalid_grant"})");
}

TEST_F(RVNOAuthClientExchangeTest, eachBrandSendsItsOwnCredentialsAndChecksItsOwnAudience) {
    // One client serves both rounds, so its credentials must be looked up for each request. A pair
    // remembered from construction would fail in the second round.
    for (bool isVeskoApp : {false, true}) {
        useSisterBrand(isVeskoApp);
        const auto brand = auth_testing::brandCredentials(isVeskoApp);
        const auto other = auth_testing::brandCredentials(!isVeskoApp);
        EXPECT_EQ(RVNOAuthClient::clientID(), brand.clientID);
        EXPECT_EQ(RVNOAuthClient::clientSecret(), brand.clientSecret);
        EXPECT_EQ("Basic " + RVNOAuthClient::clientToken(), expectedBasicHeader(isVeskoApp));

        answerWithNonce([](const std::string& sent) { return sent; });
        EXPECT_TRUE(exchange("code").succeeded) << isVeskoApp;
        EXPECT_EQ(server.lastRequest().header("Authorization"), expectedBasicHeader(isVeskoApp));

        // A token issued for the other brand's client.
        answerTokenRequests([other](const httplib::Request& request, httplib::Response& response) {
            const auto idToken = auth_testing::signedIdentityToken(
                {{"aud", other.clientID}, {"nonce", request.get_param_value("nonce")}}, other.clientSecret);
            LoopbackServer::json(200, tokenAnswer("a", "r", 3600, idToken))(request, response);
        });
        // The answer is a genuine token for the other brand, with the right nonce. Accepting it
        // would let one brand's tokens pass in the other.
        EXPECT_TRUE(exchange("code").failed) << isVeskoApp;

        // A token that is already past its expiry gives the validation a reason to ask for a new
        // one. Both callbacks are null, since only the header sent matters here.
        storeToken(-1);
        answerTokenRequests(LoopbackServer::json(200, tokenAnswer("fresh", "refresh-2")));
        client->validateTokensWithSuccess(nullptr, nullptr);
        settle();
        EXPECT_EQ(server.lastRequest().header("Authorization"), expectedBasicHeader(isVeskoApp));
    }
}

TEST_F(RVNOAuthClientExchangeTest, codeExchangeWritesItsNameToTheDebugLog) {
    answerWithNonce([](const std::string& sent) { return sent; });
    exchange("code");
    // Calling front() on an empty vector is undefined, so this check has to end the test first.
    // The observer is in place before the client is built, so a line logged during construction
    // would also take the front place and fail the comparison.
    ASSERT_FALSE(debugLines().empty());
    EXPECT_EQ(debugLines().front(), "RVNOAuthClient authenticateOAuthWithCode:success:failure:");
}

}  // namespace
