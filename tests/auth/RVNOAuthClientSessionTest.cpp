/*
 * Runs the OAuth client against a loopback HTTP server and checks two authorized calls, one that
 * asks for a session address and one that fetches a profile, along with the client's random
 * values, shared instance and build settings. The fixture tests script the server's answer, start
 * the call, let it settle and only then read what the callbacks recorded. Many checks compare log
 * text word for word or by prefix, so rewording a message in the client fails them. The last two
 * tests build their own environment, because there the client takes its address and certificate
 * from the build settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OAuthClientFixture.h"
#include "app/BuildSettings.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/Bundle.h"
#include "support/FailureRecord.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"
#include "BuildPaths.h"

namespace {

using auth_testing::OAuthClientFixture;
using testing_support::LoopbackServer;

// Adds the success value to the recorded failure, so one object shows which of the two callbacks
// ran. The address stays absent unless the success callback was called.
struct AddressOutcome : testing_support::FailureRecord {
    std::optional<std::string> address;
};

class RVNOAuthClientSessionTest : public OAuthClientFixture {
protected:
    AddressOutcome cookieTokensURL() {
        AddressOutcome outcome;
        client->getCookieTokensURL(
            [&outcome](const std::string& address) { outcome.address = address; },
            outcome.authRecorder());
        // The callback above writes into a local variable, so the call has to finish before this
        // method returns.
        settle();
        return outcome;
    }

    // Compares prefixes only, for lines that end in error details the tests do not fix.
    bool anyLineStartsWith(const std::vector<std::string>& lines, const std::string& start) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&start](const std::string& line) { return line.starts_with(start); });
    }
};

TEST_F(RVNOAuthClientSessionTest, sessionAddressIsFetchedWithTheValidatedHeader) {
    // The stored token still has lifetime left, so the client sends it unchanged: the header
    // checked below carries "stored-access" and not a renewed token.
    storeToken(3600);
    // The address is only compared as text, and the test itself does not open it.
    const std::string start = "http://127.0.0.1:9/start?token=one-time";
    server.post(cookieTokensPath, LoopbackServer::json(200, {{"startSessionUri", start}}));
    const auto outcome = cookieTokensURL();
    EXPECT_EQ(outcome.address, start);
    EXPECT_FALSE(outcome.failed);

    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, cookieTokensPath);
    EXPECT_EQ(request.header("Authorization"), "Bearer stored-access");
    EXPECT_TRUE(request.body.empty());
    const auto lines = remoteLogLines();
    // The whole line has to match, including the dash and blank at its end.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "RVNOAuthClient getCookieTokensURL:failure: -  Got the session URL from cookie_tokens - "),
              lines.end());
    // The address holds a one-time token. Searching for the token alone also catches a line that
    // logs only part of the address.
    for (const auto& line : debugLines()) EXPECT_EQ(line.find("one-time"), std::string::npos) << line;
}

TEST_F(RVNOAuthClientSessionTest, answerWithoutAnAbsoluteSessionAddressFails) {
    storeToken(3600);
    // In order: no member, a number, a relative address, a scheme that is not a web address, and a
    // body that is not an object.
    const nlohmann::json bodies[] = {
        nlohmann::json::object(),
        {{"startSessionUri", 5}},
        {{"startSessionUri", "start/relative"}},
        {{"startSessionUri", "javascript:alert(1)"}},
        nlohmann::json::array(),
    };
    for (const auto& body : bodies) {
        // Every body is sent with status 200, so the failure can come only from the content.
        server.post(cookieTokensPath, LoopbackServer::json(200, body));
        const auto outcome = cookieTokensURL();
        EXPECT_FALSE(outcome.address) << body.dump();
        // Stops here if there is no error, because the next line reads its code.
        ASSERT_TRUE(outcome.failed && outcome.error) << body.dump();
        EXPECT_EQ(outcome.error->code, platform::URLErrorCode::badServerResponse) << body.dump();
        // The request did go out, so the failure hands it over, unlike a failed validation, which
        // has none to give.
        EXPECT_NE(outcome.request, nullptr);
    }
    // Checked once after the loop. Code -1011 is the number of badServerResponse in
    // NSURLErrorDomain.
    EXPECT_TRUE(anyLineStartsWith(debugLines(), "getCookieTokensURL failure---Error Domain=NSURLErrorDomain Code=-1011"));
}

TEST_F(RVNOAuthClientSessionTest, rejectedSessionRequestFailsAndIsLogged) {
    storeToken(3600);
    server.post(cookieTokensPath, LoopbackServer::json(401, {{"error_type", "invalid_token"}}));
    const auto outcome = cookieTokensURL();
    ASSERT_TRUE(outcome.failed && outcome.error);
    // The HTTP status survives in the error, so a caller can tell a 401 from a malformed answer
    // with status 200.
    EXPECT_EQ(outcome.error->statusCode, 401);
    EXPECT_NE(outcome.request, nullptr);
    EXPECT_TRUE(anyLineStartsWith(debugLines(), "getCookieTokensURL failure---Error Domain="));
    EXPECT_TRUE(anyLineStartsWith(remoteLogLines(), "RVNOAuthClient getCookieTokensURL:failure: - Error Domain="));
}

TEST_F(RVNOAuthClientSessionTest, failedValidationEndsTheSessionRequestBeforeItIsSent) {
    const auto outcome = cookieTokensURL();  // no stored token
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.kind, RVNAuthFailure::Kind::noToken);
    // Validation stopped the call before a request was built, so there is neither a request nor an
    // error, only the kind, and the server has counted nothing.
    EXPECT_EQ(outcome.request, nullptr);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(server.requestCount(), 0u);
    // With no error object, the message prints "(null)" in its place.
    EXPECT_NE(std::find(debugLines().begin(), debugLines().end(), " getCookieTokensURL failure---(null)"),
              debugLines().end());
    EXPECT_TRUE(anyLineStartsWith(remoteLogLines(), "RVNOAuthClient getCookieTokensURL:failure: - "));
}

// No token is stored here, and the call sends the header it is given. It takes only a success
// callback, so a failure shows as a value that never arrives.
TEST_F(RVNOAuthClientSessionTest, profileIsFetchedWithTheGivenHeaderAndFailuresAreSilent) {
    struct Case {
        const char* name;
        LoopbackServer::Handler answer;
        bool delivered;
    };
    const nlohmann::json profile = {{"phoneNumber", "+4712345678"}, {"name", "Kari"}};
    // The 500 answer carries the same good profile, so it is the status that holds it back. The
    // last answer wraps the profile in an array, so there it is the outer type.
    const Case cases[] = {
        {"profile", LoopbackServer::json(200, profile), true},
        {"server error", LoopbackServer::json(500, profile), false},
        {"not JSON", LoopbackServer::notJson(), false},
        {"not an object", LoopbackServer::json(200, nlohmann::json::array({profile})), false},
    };
    for (const auto& c : cases) {
        server.get(profilePath, c.answer);
        // A new variable for each case, so a profile delivered earlier cannot count for a later
        // one.
        std::optional<nlohmann::json> received;
        client->startGettingProfileWithAuthorizationHeader(
            "Bearer given", [&received](const nlohmann::json& value) { received = value; });
        settle();
        EXPECT_EQ(received.has_value(), c.delivered) << c.name;
        if (c.delivered) {
            EXPECT_EQ(*received, profile);
        }
        EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer given") << c.name;
    }
    EXPECT_NE(std::find(debugLines().begin(), debugLines().end(),
                        "RVNOAuthClient startGettingProfileWithAuthorizationHeader:success:"),
              debugLines().end());
}

TEST(RVNOAuthClientRandomValues, stateParameterAndNonceAreDecimalNumbersInTheirRanges) {
    std::vector<std::string> states;
    for (int draw = 0; draw < 50; ++draw) {
        const auto state = RVNOAuthClient::randomStateParameter();
        const auto nonce = RVNOAuthClient::randomNonce();
        // Digits are checked before the conversion, which throws on text without a number. An
        // empty string would pass this check but still fail the test in stoull.
        ASSERT_TRUE(std::all_of(state.begin(), state.end(), ::isdigit)) << state;
        ASSERT_TRUE(std::all_of(nonce.begin(), nonce.end(), ::isdigit)) << nonce;
        // The inclusive upper bounds are 2^32 - 2 for the state and 2^31 - 2 for the nonce.
        EXPECT_LE(std::stoull(state), 4294967294ull);
        EXPECT_LE(std::stoull(nonce), 2147483646ull);
        states.push_back(state);
    }
    // unique drops only adjacent duplicates, so the values are sorted first: 7, 9, 7 becomes 7, 7,
    // 9 and counts as 2. The test fails only if all 50 draws are equal.
    std::sort(states.begin(), states.end());
    EXPECT_GT(std::unique(states.begin(), states.end()) - states.begin(), 1);
}

TEST(RVNOAuthClientShared, sharedClientTalksToTheIdentityServiceOfTheBuildSettings) {
    LoopbackServer server;  // outlives the environment's client
    testing_support::TestEnvironment environment;
    server.post("/id/api/oauth/accesstoken",
                LoopbackServer::json(200, {{"access_token", "fresh"}, {"refresh_token", "r2"}, {"expires_in", 60}}));
    server.start();
    // Set before the first call on the client. The address ends in /id, which is why the route
    // above starts with /id as well.
    environment.environment().bundle().setInfoDictionaryOverride(BuildSettings::ravnorIDURL, server.url("/id"));
    // A lifetime of -1 makes the token expired from the start, so validation has to fetch a new
    // one with "r1".
    RVNOAuthTokenStore::setOauthToken(RVNOAuthToken::oAuthTokenWithAccessToken("a", {}, "r1", "Bearer", -1));

    RVNOAuthClient::renewStateParameter();
    const auto state = RVNOAuthClient::sharedClient().stateParameter();
    ASSERT_TRUE(state);
    RVNOAuthClient::renewStateParameter();
    // Clearing must also win over a value that was renewed just before.
    RVNOAuthClient::sharedClient().setStateParameter(std::nullopt);
    EXPECT_FALSE(RVNOAuthClient::sharedClient().stateParameter());

    std::optional<std::string> header;
    RVNOAuthClient::sharedClient().validateTokensWithSuccess([&header](const std::string& value) { header = value; },
                                                             nullptr);
    ASSERT_TRUE(environment.queue().settle(20));
    // "fresh" exists only in the server's answer, so this header proves that the refresh took
    // place.
    EXPECT_EQ(header, "Bearer fresh");
    EXPECT_EQ(&RVNOAuthClient::sharedClient(), &RVNOAuthClient::sharedClient());
}

TEST(RVNOAuthClientShared, testEnvironmentTrustAnchorIsUsedOnlyForQaAddresses) {
    // Declared before the environment and so destroyed after it, which keeps the directory in
    // place while the environment uses it.
    testing_support::TempDir resources;
    // Works on a copy, so the extra certificate file never lands in the real resources.
    std::filesystem::copy(TRAKKO_RESOURCES_DIR, resources.path(), std::filesystem::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before it is looked up. Only its path is compared below.
    std::ofstream(resources.path() / "qa-anchor.pem") << "-----BEGIN CERTIFICATE-----\n";
    testing_support::TestEnvironment::Options options;
    options.resourcesDir = resources.path();
    testing_support::TestEnvironment environment(options);
    auto& bundle = environment.environment().bundle();

    struct Case {
        const char* address;
        std::optional<std::string> anchor;
        bool usesAnchor;
    };
    // Both conditions are needed: a QA address and a configured certificate. The second case lacks
    // the first, the third lacks the second.
    const Case cases[] = {
        {"https://id.qa.ravnor.example/id", "qa-anchor.pem", true},
        {"https://id.ravnor.example/id", "qa-anchor.pem", false},
        {"https://id.qa.ravnor.example/id", std::nullopt, false},
    };
    for (const auto& c : cases) {
        bundle.setInfoDictionaryOverride(BuildSettings::ravnorIDURL, c.address);
        // An absent anchor is written as JSON null, which also replaces the value left by the
        // previous case.
        bundle.setInfoDictionaryOverride(BuildSettings::testEnvironmentCertificate,
                                         c.anchor ? nlohmann::json(*c.anchor) : nlohmann::json());
        const auto clientOptions = RVNOAuthClient::optionsFromBuildSettings();
        EXPECT_EQ(clientOptions.baseAddress, c.address);
        const std::string expected = c.usesAnchor ? (resources.path() / "qa-anchor.pem").string() : "";
        EXPECT_EQ(clientOptions.extraCaFile, expected) << c.address;
    }
}

}  // namespace
