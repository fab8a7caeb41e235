#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OAuthClientFixture.h"
#include "app/AppEvents.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthTokenStore.h"

namespace {

using namespace std::chrono_literals;
using auth_testing::OAuthClientFixture;
using testing_support::LoopbackServer;

// What happened, in order: "success", "failure" (with or without a request) and "logout".
class RVNOAuthClientRefreshFaultTest : public OAuthClientFixture {
protected:
    RVNOAuthClientRefreshFaultTest() {
        logout_ = AppEvents::subscribe(AppEvents::logoutNotification,
                                       [this](const platform::Notification&) { events.push_back("logout"); });
    }

    // caller, when given, heads the caller's event.
    void validate(const std::string& caller = "") {
        const std::string prefix = caller.empty() ? "" : caller + " ";
        client->validateTokensWithSuccess(
            [this, prefix](const std::string& header) { events.push_back(prefix + "success " + header); },
            [this, prefix](const RVNAuthFailure& failure) {
                events.push_back(prefix + (failure.request ? kindName(failure.kind) + " " + std::to_string(failure.error->code)
                                                           : kindName(failure.kind) + " without request"));
            });
    }

    static std::string kindName(RVNAuthFailure::Kind kind) {
        switch (kind) {
            case RVNAuthFailure::Kind::noToken: return "no token";
            case RVNAuthFailure::Kind::transport: return "transport";
            case RVNAuthFailure::Kind::badAnswer: return "bad answer";
            case RVNAuthFailure::Kind::refreshTokenInvalid: return "refused";
            case RVNAuthFailure::Kind::loggedOut: return "logged out";
        }
        return "unknown";
    }

    void waitForTokenRequest(std::size_t count = 1) {
        for (int wait = 0; wait < 4000 && requestsFor(tokenPath).size() < count; ++wait) {
            std::this_thread::sleep_for(5ms);
        }
        ASSERT_EQ(requestsFor(tokenPath).size(), count);
    }

    std::vector<std::string> events;

private:
    platform::NotificationCenter::Subscription logout_;
};

// A log-out (which removes the token) while the refresh is in flight must not be undone by the
// refresh answer, neither for the caller being served nor for those waiting behind it.
TEST_F(RVNOAuthClientRefreshFaultTest, logOutDuringARefreshStoresNothingAndFailsTheWaitingCallers) {
    storeToken(-10);
    answerTokenRequests([this](const httplib::Request& request, httplib::Response& response) {
        gate.waitOpen(20s);
        LoopbackServer::json(200, tokenAnswer("fresh-access", "refresh-2"))(request, response);
    });
    validate();
    waitForTokenRequest();
    validate();
    RVNOAuthTokenStore::setOauthToken(std::nullopt);
    gate.open();
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"no token without request", "no token without request"}));
    EXPECT_FALSE(RVNOAuthTokenStore::oAuthToken());
    EXPECT_EQ(requestsFor(tokenPath).size(), 1u);
}

// A new login while the old refresh is in flight: the old answer is dropped and the caller gets
// the new login's header.
TEST_F(RVNOAuthClientRefreshFaultTest, refreshAnswerForAReplacedTokenServesTheCallerFromTheNewOne) {
    storeToken(-10, "refresh-old");
    answerTokenRequests([this](const httplib::Request& request, httplib::Response& response) {
        gate.waitOpen(20s);
        LoopbackServer::json(200, tokenAnswer("late-access", "refresh-late"))(request, response);
    });
    validate();
    waitForTokenRequest();
    RVNOAuthTokenStore::setOauthToken(
        RVNOAuthToken::oAuthTokenWithAccessToken("login-access", std::nullopt, "refresh-login", "Bearer", 3600));
    gate.open();
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"success Bearer login-access"}));
    EXPECT_EQ(RVNOAuthTokenStore::oAuthToken()->refreshToken, "refresh-login");
}

// The caller whose refresh answer is dropped keeps its place: those who queued behind it are
// served first, newest first, and it comes last.
TEST_F(RVNOAuthClientRefreshFaultTest, callerOfADroppedRefreshAnswerKeepsItsPlaceInTheQueue) {
    storeToken(-10, "refresh-old");
    answerTokenRequests([this](const httplib::Request& request, httplib::Response& response) {
        gate.waitOpen(20s);
        LoopbackServer::json(200, tokenAnswer("late-access", "refresh-late"))(request, response);
    });
    validate("first");
    waitForTokenRequest();
    validate("second");
    validate("third");
    EXPECT_EQ(client->requestQueueCount(), 3u);
    RVNOAuthTokenStore::setOauthToken(
        RVNOAuthToken::oAuthTokenWithAccessToken("login-access", std::nullopt, "refresh-login", "Bearer", 3600));
    gate.open();
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"third success Bearer login-access", "second success Bearer login-access",
                                                "first success Bearer login-access"}));
    EXPECT_EQ(client->requestQueueCount(), 0u);
    EXPECT_EQ(requestsFor(tokenPath).size(), 1u);
}

// A session request waiting for a refresh ends with a log-out that begins meanwhile (the log-out
// keeps the token for its own calls): it fails as cancelled without asking for a session address.
TEST_F(RVNOAuthClientRefreshFaultTest, sessionRequestWaitingForARefreshEndsWithALogOut) {
    server.post(cookieTokensPath, LoopbackServer::json(200, {{"startSessionUri", "http://127.0.0.1:9/start"}}));
    std::size_t refreshes = 0;
    for (const bool logsOut : {false, true}) {
        storeToken(-10, logsOut ? "refresh-out" : "refresh-stays");
        SettingsStore::setIsUserLoggedIn(true);
        const std::size_t sessionRequests = requestsFor(cookieTokensPath).size();
        auto answerGate = std::make_shared<auth_testing::Gate>();
        answerTokenRequests([answerGate](const httplib::Request& request, httplib::Response& response) {
            answerGate->waitOpen(20s);
            LoopbackServer::json(200, tokenAnswer("fresh-access", "refresh-2"))(request, response);
        });
        std::vector<std::string> outcome;
        client->getCookieTokensURL(
            [&outcome](const std::string& address) { outcome.push_back("address " + address); },
            [&outcome](const RVNAuthFailure& failure) {
                outcome.push_back(kindName(failure.kind) + " " + std::to_string(failure.error ? failure.error->code : 0));
            });
        waitForTokenRequest(++refreshes);
        if (logsOut) SettingsStore::setIsUserLoggedIn(false);
        answerGate->open();
        settle();
        const std::vector<std::string> expected{logsOut ? "logged out -999" : "address http://127.0.0.1:9/start"};
        EXPECT_EQ(outcome, expected) << logsOut;
        EXPECT_EQ(requestsFor(cookieTokensPath).size() - sessionRequests, logsOut ? 0u : 1u) << logsOut;
        ASSERT_TRUE(RVNOAuthTokenStore::oAuthToken()) << logsOut;
        EXPECT_EQ(RVNOAuthTokenStore::oAuthToken()->accessToken, "fresh-access") << logsOut;
    }
}

// Each refresh fault ends the caller once in its failure path; only the identity service's word
// that the refresh token is unusable logs out, and every other fault keeps the stored token.
TEST_F(RVNOAuthClientRefreshFaultTest, onlyARefusedRefreshTokenLogsOut) {
    struct Case {
        const char* name;
        LoopbackServer::Handler answer;
        std::string failure;
        bool logsOut;
        // The time-out row's client gives up after a second, long before its answer comes.
        double timeoutSeconds = RVNOAuthClient::Options{}.timeoutSeconds;
    };
    const auto refusal = [](int status, const char* error, const char* errorType) {
        return LoopbackServer::json(status, {{"error", error}, {"error_type", errorType}, {"status", "x"}});
    };
    const Case cases[] = {
        {"server error", LoopbackServer::json(500, {{"error", "server_error"}}), "transport -1011", false},
        {"server error, no body", LoopbackServer::text(503, ""), "transport -1011", false},
        {"too many requests", refusal(429, "slow_down", "rate_limited"), "transport -1011", false},
        {"malformed 200", LoopbackServer::notJson(), "bad answer -1011", false},
        {"oversized 200", LoopbackServer::oversized(17u << 20), "transport -1103", false},
        {"dropped", LoopbackServer::droppedMidAnswer(500, "{\"access_"), "transport -1005", false},
        {"time-out", server.delayed(5, LoopbackServer::json(200, tokenAnswer("late", "r"))), "transport -1001", false, 1},
        {"used refresh token", refusal(401, "invalid_grant", "refresh_token_already_used"), "refused -1011", true},
        {"unauthorized status", LoopbackServer::json(401, {{"status", "unauthorized"}}), "refused -1011", true},
        {"invalid grant", refusal(400, "invalid_grant", "unknown_grant"), "refused -1011", true},
    };
    for (const auto& c : cases) {
        client = std::make_unique<RVNOAuthClient>(environment.queue(), reachability,
                                                  RVNOAuthClient::Options{server.url("/id"), "", c.timeoutSeconds});
        storeToken(-1);
        const auto stored = RVNOAuthTokenStore::oAuthToken();
        answerTokenRequests(c.answer);
        events.clear();
        validate();
        settle();
        const std::vector<std::string> expected =
            c.logsOut ? std::vector<std::string>{c.failure, "logout"} : std::vector<std::string>{c.failure};
        EXPECT_EQ(events, expected) << c.name;
        EXPECT_EQ(RVNOAuthTokenStore::oAuthToken(), stored) << c.name;
    }
}

}  // namespace
