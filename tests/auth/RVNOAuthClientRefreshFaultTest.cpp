#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OAuthClientFixture.h"
#include "app/AppEvents.h"
#include "app/SettingsStore.h"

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

    void validate() {
        client->validateTokensWithSuccess(
            [this](const std::string& header) { events.push_back("success " + header); },
            [this](const platform::HttpTaskPtr& request, const std::optional<platform::Error>& error) {
                events.push_back(request ? "failure " + std::to_string(error ? error->code : 0)
                                         : std::string("failure without request"));
            });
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
    SettingsStore::setOauthToken(std::nullopt);
    gate.open();
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"failure without request", "failure without request"}));
    EXPECT_FALSE(SettingsStore::oAuthToken());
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
    SettingsStore::setOauthToken(
        RVNOAuthToken::oAuthTokenWithAccessToken("login-access", std::nullopt, "refresh-login", "Bearer", 3600));
    gate.open();
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"success Bearer login-access"}));
    EXPECT_EQ(SettingsStore::oAuthToken()->refreshToken, "refresh-login");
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
            [&outcome](const platform::HttpTaskPtr&, const std::optional<platform::Error>& error) {
                outcome.push_back("failure " + std::to_string(error ? error->code : 0));
            });
        waitForTokenRequest(++refreshes);
        if (logsOut) SettingsStore::setIsUserLoggedIn(false);
        answerGate->open();
        settle();
        const std::vector<std::string> expected{logsOut ? "failure -999" : "address http://127.0.0.1:9/start"};
        EXPECT_EQ(outcome, expected) << logsOut;
        EXPECT_EQ(requestsFor(cookieTokensPath).size() - sessionRequests, logsOut ? 0u : 1u) << logsOut;
        ASSERT_TRUE(SettingsStore::oAuthToken()) << logsOut;
        EXPECT_EQ(SettingsStore::oAuthToken()->accessToken, "fresh-access") << logsOut;
    }
}

// Each refresh fault ends the caller once in its failure path; only the identity service's word
// that the refresh token is unusable logs out, and every other fault keeps the stored token.
TEST_F(RVNOAuthClientRefreshFaultTest, onlyARefusedRefreshTokenLogsOut) {
    client = std::make_unique<RVNOAuthClient>(environment.queue(), reachability,
                                              RVNOAuthClient::Options{server.url("/id"), "", 5});
    struct Case {
        const char* name;
        LoopbackServer::Handler answer;
        std::string failure;
        bool logsOut;
    };
    const auto refusal = [](int status, const char* error, const char* errorType) {
        return LoopbackServer::json(status, {{"error", error}, {"error_type", errorType}, {"status", "x"}});
    };
    const Case cases[] = {
        {"server error", LoopbackServer::json(500, {{"error", "server_error"}}), "failure -1011", false},
        {"server error, no body", LoopbackServer::text(503, ""), "failure -1011", false},
        {"too many requests", refusal(429, "slow_down", "rate_limited"), "failure -1011", false},
        {"malformed 200", LoopbackServer::notJson(), "failure -1011", false},
        {"oversized 200", LoopbackServer::oversized(17u << 20), "failure -1103", false},
        {"dropped", LoopbackServer::droppedMidAnswer(500, "{\"access_"), "failure -1005", false},
        {"time-out", server.delayed(10, LoopbackServer::json(200, tokenAnswer("late", "r"))), "failure -1001", false},
        {"used refresh token", refusal(401, "invalid_grant", "refresh_token_already_used"), "failure -1011", true},
        {"unauthorized status", LoopbackServer::json(401, {{"status", "unauthorized"}}), "failure -1011", true},
        {"invalid grant", refusal(400, "invalid_grant", "unknown_grant"), "failure -1011", true},
    };
    for (const auto& c : cases) {
        storeToken(-1);
        const auto stored = SettingsStore::oAuthToken();
        answerTokenRequests(c.answer);
        events.clear();
        validate();
        settle();
        const std::vector<std::string> expected =
            c.logsOut ? std::vector<std::string>{c.failure, "logout"} : std::vector<std::string>{c.failure};
        EXPECT_EQ(events, expected) << c.name;
        EXPECT_EQ(SettingsStore::oAuthToken(), stored) << c.name;
    }
}

}  // namespace
