// The client against the carrier sandbox's identity service, in process, over real HTTP.
#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/AppEvents.h"
#include "auth/RVNOAuthClient.h"
#include "auth/RVNOAuthTokenStore.h"
#include "auth/RefreshTokenValidity.h"
#include "platform/Reachability.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/Url.h"
#include "sandbox/CarrierSandbox.h"
#include "support/SandboxLogin.h"
#include "support/TestEnvironment.h"

namespace {

// Path as the sandbox records it: the /id of the client's base address followed by the client's
// own api/oauth/accesstoken.
constexpr const char* tokenPath = "/id/api/oauth/accesstoken";

// Each test gets its own sandbox, environment and client. Results arrive only when the
// environment's queue is settled, so a test checks them after settle().
class RVNOAuthClientSandboxTest : public ::testing::Test {
protected:
    // The app configuration is shared by the whole process and one test switches the brand, so the
    // brand is set back here before the client is built.
    RVNOAuthClientSandboxTest() {
        AppConfig::currentConfig().setIsVeskoApp(false);
        client = std::make_unique<RVNOAuthClient>(
            environment.queue(), reachability,
            RVNOAuthClient::Options{carrier.baseURL() + "/id", ""});
    }
    // Drops the client before the reachability, queue and sandbox it was built with.
    ~RVNOAuthClientSandboxTest() override { client.reset(); }

    // Logs in on the sandbox's login page and returns the code of its redirect.
    std::string loginCode(const std::string& username) {
        // The client id is asked for on each call rather than kept, so a test can switch the brand
        // before logging in.
        return testing_support::sandboxLoginCode(carrier, RVNOAuthClient::clientID(), username, "demo", "7");
    }

    // Logs in and exchanges the code; the token is stored as the login screen would.
    std::optional<RVNOAuthToken> logIn(const std::string& username = "demo") {
        // Checked with EXPECT because ASSERT cannot be used in a function that returns a value. A
        // failed login therefore goes on and ends in an empty result.
        const std::string code = loginCode(username);
        EXPECT_FALSE(code.empty());
        std::optional<RVNOAuthToken> token;
        client->authenticateOAuthWithCode(
            code, [&token](const RVNOAuthToken& made) { token = made; },
            [](const RVNAuthFailure& failure) {
                ADD_FAILURE() << "code exchange failed: " << (failure.error ? failure.error->description : "no token");
            });
        // The success callback writes to the local token by reference, so the exchange must be
        // finished before this function returns.
        EXPECT_TRUE(environment.queue().settle(20));
        // The test stores the token itself, and validateTokensWithSuccess later reads it from the
        // store.
        if (token) RVNOAuthTokenStore::setOauthToken(*token);
        return token;
    }

    // Members are built from top to bottom, and the constructor body then needs the sandbox's
    // address, the queue and the reachability to create the client.
    sandbox::CarrierSandbox carrier;
    testing_support::TestEnvironment environment;
    platform::Reachability reachability;
    std::unique_ptr<RVNOAuthClient> client;
};

TEST_F(RVNOAuthClientSandboxTest, loginCodeIsExchangedForACheckedTokenForEachBrand) {
    for (bool isVeskoApp : {false, true}) {
        // Must come before logIn(), since the login code and the exchange have to belong to the
        // same brand.
        AppConfig::currentConfig().setIsVeskoApp(isVeskoApp);
        const auto token = logIn(isVeskoApp ? "mette" : "demo");
        ASSERT_TRUE(token) << isVeskoApp;
        EXPECT_TRUE(token->accessToken && token->refreshToken && token->idToken);
        EXPECT_TRUE(token->nonce);
        EXPECT_EQ(token->tokenType, "bearer");
        EXPECT_TRUE(token->isValid());
        // Both brands log in on the same sandbox, so the last recorded request is the one of this
        // round.
        const auto exchange = carrier.requests(tokenPath).back();
        // The nonce kept in the token is the one sent with the exchange, which ties the identity
        // token to this login.
        EXPECT_EQ(exchange.formValue("nonce"), *token->nonce);
        EXPECT_EQ(exchange.header("Authorization"), "Basic " + RVNOAuthClient::clientToken());
    }
}

TEST_F(RVNOAuthClientSandboxTest, expiredTokenIsRefreshedOnceAndKeepsItsIdentityToken) {
    // A lifetime of 0 makes the login's token expired as soon as it is issued, so the test needs
    // no waiting.
    carrier.setTokenLifetime(std::chrono::seconds(0));
    const auto loggedIn = logIn();
    ASSERT_TRUE(loggedIn);
    // Raised again before the refresh. If it stayed at 0, the refreshed token would be expired
    // too, and the second and third callers would need refreshes of their own.
    carrier.setTokenLifetime(std::chrono::seconds(3600));

    std::vector<std::string> order;
    std::vector<std::string> headers;
    for (const char* caller : {"first", "second", "third"}) {
        client->validateTokensWithSuccess(
            [&order, &headers, caller](const std::string& header) {
                order.push_back(caller);
                headers.push_back(header);
            },
            nullptr);
    }
    ASSERT_TRUE(environment.queue().settle(20));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third", "second"}));
    EXPECT_EQ(carrier.requests(tokenPath).size(), 2u);  // the exchange and one refresh

    const auto stored = RVNOAuthTokenStore::oAuthToken();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->idToken, loggedIn->idToken);
    // The refresh hands out a new refresh token, while the identity token checked above stays that
    // of the login.
    EXPECT_NE(stored->refreshToken, loggedIn->refreshToken);
    for (const auto& header : headers) EXPECT_EQ(header, "Bearer " + *stored->accessToken);

    // The refreshed token opens the identity service's profile.
    std::optional<nlohmann::json> profile;
    client->startGettingProfileWithAuthorizationHeader(headers.front(),
                                                       [&profile](const nlohmann::json& value) { profile = value; });
    ASSERT_TRUE(environment.queue().settle(20));
    ASSERT_TRUE(profile);
    // The empty default turns a missing username into a failed comparison instead of an exception.
    EXPECT_EQ(profile->value("username", ""), "demo");
}

TEST_F(RVNOAuthClientSandboxTest, usedRefreshTokenIsRefusedAndLogsTheUserOut) {
    // Stays at 0 for the whole test, so both validations below find an expired token and have to
    // refresh.
    carrier.setTokenLifetime(std::chrono::seconds(0));
    const auto loggedIn = logIn();
    ASSERT_TRUE(loggedIn);
    // Only the effect on the sandbox matters here, so both callbacks are left out.
    client->validateTokensWithSuccess(nullptr, nullptr);  // uses up the first refresh token
    ASSERT_TRUE(environment.queue().settle(20));
    // Puts the login's token back over the refreshed one, so the next refresh sends a refresh
    // token that the sandbox has already seen used.
    RVNOAuthTokenStore::setOauthToken(*loggedIn);

    std::vector<std::string> events;
    auto logout = AppEvents::subscribe(AppEvents::logoutNotification,
                                       [&events](const platform::Notification&) { events.push_back("logout"); });
    // Starts as true, so the check at the end also fails if the failure callback never runs.
    bool stillValid = true;
    client->validateTokensWithSuccess(
        [&events](const std::string&) { events.push_back("success"); },
        [&events, &stillValid](const RVNAuthFailure& failure) {
            events.push_back("failure");
            EXPECT_EQ(failure.kind, RVNAuthFailure::Kind::refreshTokenInvalid);
            EXPECT_TRUE(failure.error && failure.error->statusCode == 401);
            stillValid = isDataRefreshTokenValid(failure.request);
        });
    ASSERT_TRUE(environment.queue().settle(20));
    // The caller hears of the failure first, and the log-out follows once.
    EXPECT_EQ(events, (std::vector<std::string>{"failure", "logout"}));
    EXPECT_FALSE(stillValid);
}

TEST_F(RVNOAuthClientSandboxTest, sessionStartAddressComesFromTheIdentityService) {
    // The session request needs a stored token, which logIn() leaves behind.
    ASSERT_TRUE(logIn());
    std::optional<std::string> address;
    client->getCookieTokensURL([&address](const std::string& value) { address = value; },
                               [](const RVNAuthFailure&) {
                                   ADD_FAILURE() << "no session address";
                               });
    ASSERT_TRUE(environment.queue().settle(20));
    ASSERT_TRUE(address);
    // Only the beginning is compared: the address has to lie under the identity service's own base
    // path.
    EXPECT_TRUE(address->starts_with(carrier.baseURL() + "/id/")) << *address;
    EXPECT_EQ(carrier.requests("/id/api/cookie_tokens").size(), 1u);
}

}  // namespace
