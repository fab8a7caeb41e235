/*
 * Exercises the OAuth client's queue of callers that need an Authorization header while an expired
 * token is being refreshed. A test stores a token with a chosen lifetime, sets the loopback
 * server's answer to token requests, queues callers through validate() and then lets settle() run
 * the event queue. The Answers recorder keeps the replies in order, and tests compare it with the
 * token store, the server's request list and the log lines. The caller that starts a refresh is
 * answered first, and those queued behind it are answered newest first. Where a refresh is needed,
 * the answer and the handler must be in place before settle() runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "IdentityTokens.h"
#include "OAuthClientFixture.h"
#include "app/AppEvents.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthTokenStore.h"
#include "auth/RefreshTokenValidity.h"

namespace {

using namespace std::chrono_literals;
using auth_testing::OAuthClientFixture;
using testing_support::LoopbackServer;

// Records which caller was answered with what, in order.
struct Answers {
    // Filled by position in success() and failure(), so the field order must match those brace
    // lists. A success gives only the first two and leaves the rest at their defaults.
    struct Answer {
        std::string caller;
        std::string header;       // on success
        bool failed = false;
        // Null when the client failed without sending a request, which is how the no-token cases
        // are told from a failed refresh.
        platform::HttpTaskPtr request;
        std::optional<platform::Error> error;
        std::optional<RVNAuthFailure::Kind> kind;
    };
    // Holds successes and failures together in the order they arrived. Tests that loop over cases
    // clear it before each round.
    std::vector<Answer> list;

    // The callback copies the name but points back to this recorder, so the recorder must stay in
    // place while a callback can still run.
    RVNOAuthClient::HeaderSuccess success(std::string caller) {
        return [this, caller](const std::string& header) { list.push_back({caller, header}); };
    }
    RVNOAuthClient::Failure failure(std::string caller) {
        return [this, caller](const RVNAuthFailure& failure) {
            list.push_back({caller, "", true, failure.request, failure.error, failure.kind});
        };
    }
    // Reduces the list to names, so that one comparison checks both the order and the number of
    // answers.
    std::vector<std::string> callers() const {
        std::vector<std::string> names;
        for (const auto& answer : list) names.push_back(answer.caller);
        return names;
    }
};

class RVNOAuthClientQueueTest : public OAuthClientFixture {
protected:
    // Both callbacks carry the same name, so whichever one runs marks this caller as answered.
    void validate(const std::string& caller) {
        client->validateTokensWithSuccess(answers.success(caller), answers.failure(caller));
    }

    Answers answers;
};

TEST_F(RVNOAuthClientQueueTest, expiredTokenIsRefreshedOnceForThreeCallers) {
    // A negative lifetime puts the expiry in the past, so the stored token cannot serve any caller
    // and a refresh is needed.
    storeToken(-10);
    answerTokenRequests(LoopbackServer::json(200, tokenAnswer("fresh-access", "refresh-2")));

    validate("first");
    validate("second");
    validate("third");
    EXPECT_TRUE(client->isRequestingOAuthToken());
    // The caller whose refresh is under way still counts, so three calls give 3 and not 2.
    EXPECT_EQ(client->requestQueueCount(), 3u);
    EXPECT_TRUE(answers.list.empty());
    settle();

    // "first" started the refresh and stays at the head. The other two are taken from the top of
    // the stack, so "third" comes before "second".
    EXPECT_EQ(answers.callers(), (std::vector<std::string>{"first", "third", "second"}));
    for (const auto& answer : answers.list) EXPECT_EQ(answer.header, "Bearer fresh-access");
    const auto requests = requestsFor(tokenPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "grant_type=refresh_token&refresh_token=refresh-1");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // The answer's refresh token replaces the one just spent, refresh-1, and the next refresh has
    // to use it.
    EXPECT_EQ(RVNOAuthTokenStore::oAuthToken()->refreshToken, "refresh-2");
    EXPECT_FALSE(client->isRequestingOAuthToken());
    EXPECT_EQ(client->requestQueueCount(), 0u);
    EXPECT_EQ(remoteLogLines(),
              (std::vector<std::string>{
                  "RVNOAuthClient continueOauthQueue - Getting new access token api/oauth/accesstoken"}));
}

TEST_F(RVNOAuthClientQueueTest, callerQueuedWhileRefreshIsInFlightWaitsForIt) {
    storeToken(-10);
    // The handler holds its answer until the gate opens, which keeps the refresh in flight while
    // the second caller arrives. The 20 s limit ends the wait if the test stops before opening the
    // gate.
    answerTokenRequests([this](const httplib::Request& request, httplib::Response& response) {
        gate.waitOpen(20s);
        LoopbackServer::json(200, tokenAnswer("fresh-access", "refresh-2"))(request, response);
    });

    validate("first");
    // Waits up to 2000 x 5 ms, or 10 s, for the request to reach the server. Without this the
    // second caller might queue before the refresh was really in flight.
    for (int wait = 0; wait < 2000 && server.requestCount() == 0; ++wait) std::this_thread::sleep_for(5ms);
    ASSERT_EQ(server.requestCount(), 1u);
    validate("second");
    // Runs only what is due now. settle() cannot be used yet, because the answer is still held
    // behind the gate.
    environment.queue().runDue();
    EXPECT_TRUE(answers.list.empty());
    EXPECT_EQ(client->requestQueueCount(), 2u);

    gate.open();
    settle();
    EXPECT_EQ(answers.callers(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(answers.list[1].header, "Bearer fresh-access");
    EXPECT_EQ(requestsFor(tokenPath).size(), 1u);
}

TEST_F(RVNOAuthClientQueueTest, tokenIsUsedOnlyStrictlyBeforeItsExpiry) {
    answerTokenRequests(LoopbackServer::json(200, tokenAnswer("fresh-access", "refresh-2")));
    struct Case {
        long long lifetime;
        std::string header;
        std::size_t refreshes;
    };
    // With lifetime 1 the expiry is still ahead and the stored token is used. With 0 the expiry is
    // the present moment, which already counts as expired, so one refresh follows.
    for (const Case& c : {Case{1, "Bearer stored-access", 0}, Case{0, "Bearer fresh-access", 1}}) {
        storeToken(c.lifetime);
        // The server's request list grows over both rounds, so each round compares the difference:
        // 0 - 0 = 0 for the first, 1 - 0 = 1 for the second.
        const auto before = requestsFor(tokenPath).size();
        answers.list.clear();
        validate("caller");
        settle();
        ASSERT_EQ(answers.list.size(), 1u);
        EXPECT_EQ(answers.list[0].header, c.header) << c.lifetime;
        EXPECT_EQ(requestsFor(tokenPath).size() - before, c.refreshes) << c.lifetime;
    }
}

TEST_F(RVNOAuthClientQueueTest, validTokenIsAnsweredAtOnceWithoutRequest) {
    storeToken(3600);
    validate("caller");
    // There is no settle() before this check: with a valid token the callback has run by the time
    // validate() returns.
    ASSERT_EQ(answers.list.size(), 1u);
    EXPECT_EQ(answers.list[0].header, "Bearer stored-access");
    EXPECT_FALSE(client->isRequestingOAuthToken());
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(RVNOAuthClientQueueTest, nothingToRefreshWithFailsWithNeitherRequestNorError) {
    struct Case {
        const char* name;
        bool stored;
        std::optional<std::string> refreshToken;
    };
    for (const Case& c : {Case{"no token", false, std::nullopt},
                          Case{"no refresh token", true, std::nullopt}}) {
        // Clears what the previous round or the fixture may have stored, so that the "no token"
        // row really starts without one.
        RVNOAuthTokenStore::setOauthToken(std::nullopt);
        // The token must be expired as well as lack a refresh token, since a valid one would be
        // answered without needing a refresh.
        if (c.stored) storeToken(-1, c.refreshToken);
        answers.list.clear();
        validate("caller");
        ASSERT_EQ(answers.list.size(), 1u) << c.name;
        EXPECT_TRUE(answers.list[0].failed) << c.name;
        EXPECT_EQ(answers.list[0].kind, RVNAuthFailure::Kind::noToken) << c.name;
        EXPECT_EQ(answers.list[0].request, nullptr) << c.name;
        EXPECT_FALSE(answers.list[0].error) << c.name;
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(RVNOAuthClientQueueTest, refreshFailureLogsOutOnlyWhenTheNetworkIsReachable) {
    struct Case {
        platform::NetworkStatus status;
        bool logsOut;
        RVNAuthFailure::Kind kind;
    };
    const nlohmann::json refused = {{"error_type", "invalid_refresh_token"}, {"status", "unauthorized"}};
    // Both rows get the same 401. The loopback server answers whatever status is set on
    // reachability, so that status is the only difference between them.
    answerTokenRequests(LoopbackServer::json(401, refused));
    for (const Case& c : {Case{platform::NetworkStatus::reachableViaWWAN, true, RVNAuthFailure::Kind::refreshTokenInvalid},
                          Case{platform::NetworkStatus::notReachable, false, RVNAuthFailure::Kind::transport}}) {
        reachability.setStatus(c.status);
        storeToken(-1);
        // Taken before the refresh, so that the whole token can be compared afterwards and not
        // just one field.
        const auto stored = RVNOAuthTokenStore::oAuthToken();
        std::vector<std::string> events;
        // Declared after events, so it is destroyed before the vector its callback writes to.
        auto logout = AppEvents::subscribe(AppEvents::logoutNotification,
                                           [&events](const platform::Notification&) { events.push_back("logout"); });
        client->validateTokensWithSuccess(
            [&events](const std::string&) { events.push_back("success"); },
            [&events, &c](const RVNAuthFailure& failure) {
                events.push_back("failure");
                EXPECT_EQ(failure.kind, c.kind);
                // Guards the dereference below. A failed ASSERT inside a lambda leaves only the
                // lambda, and the test itself goes on.
                ASSERT_TRUE(failure.request && failure.error);
                EXPECT_EQ(failure.error->statusCode, 401);
                // The answer marks the refresh token as unusable in both rows, yet only the
                // reachable row logs out. The decision therefore needs the network status as well
                // as the answer.
                EXPECT_FALSE(isDataRefreshTokenValid(failure.request));
            });
        settle();
        // The caller's failure callback comes before the log-out notification, and this order is
        // part of the check.
        const std::vector<std::string> expected =
            c.logsOut ? std::vector<std::string>{"failure", "logout"} : std::vector<std::string>{"failure"};
        EXPECT_EQ(events, expected);
        EXPECT_EQ(RVNOAuthTokenStore::oAuthToken(), stored);  // a failed refresh keeps the token
    }
    const auto lines = remoteLogLines();
    const auto errorLines = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("RVNOAuthClient continueOauthQueue - Error while getting new access token ");
    });
    // Two refreshes failed, but only one of them leaves this line in the remote log.
    EXPECT_EQ(errorLines, 1);
}

TEST_F(RVNOAuthClientQueueTest, unreachableServerFailsEachWaitingCallerWithItsOwnRefresh) {
    LoopbackServer::RefusingPort refusing;
    // Replaces the fixture's client with one whose base address refuses connections, so no HTTP
    // answer ever exists.
    client = std::make_unique<RVNOAuthClient>(environment.queue(), reachability,
                                              RVNOAuthClient::Options{refusing.url("/id"), ""});
    reachability.setStatus(platform::NetworkStatus::notReachable);
    storeToken(-1);
    validate("first");
    validate("second");
    settle();
    ASSERT_EQ(answers.callers(), (std::vector<std::string>{"first", "second"}));
    // The expired token stays in the store after the first failure, so the second caller runs into
    // the same refused connection with a refresh of its own.
    for (const auto& answer : answers.list) {
        EXPECT_TRUE(answer.failed);
        ASSERT_TRUE(answer.error);
        EXPECT_EQ(answer.error->code, platform::URLErrorCode::cannotConnectToHost);
        // Without an answer from the service nothing condemns the refresh token, so it still
        // counts as valid.
        EXPECT_TRUE(isDataRefreshTokenValid(answer.request));
    }
    EXPECT_TRUE(RVNOAuthTokenStore::oAuthToken());
}

TEST_F(RVNOAuthClientQueueTest, refreshAnswerWithoutIdentityTokenKeepsTheOldOne) {
    storeToken(-1, "refresh-1", "old.identity.token");
    // No identity token is passed to tokenAnswer here, so the stored one has to be carried over
    // into the refreshed token.
    answerTokenRequests(LoopbackServer::json(200, tokenAnswer("fresh-access", "refresh-2")));
    validate("caller");
    settle();
    const auto stored = RVNOAuthTokenStore::oAuthToken();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->idToken, "old.identity.token");
    EXPECT_EQ(stored->accessToken, "fresh-access");
    EXPECT_EQ(stored->refreshToken, "refresh-2");
    // The expiry is counted from the application's own clock plus the 3600 seconds of the answer.
    EXPECT_EQ(stored->dateOfExpiry, SettingsStore::dateToday() + 3600s);
}

TEST_F(RVNOAuthClientQueueTest, refreshAnswerWithACheckedIdentityTokenReplacesTheOldOne) {
    storeToken(-1, "refresh-1", "old.identity.token");
    const auto idToken = identityToken("n-1");
    // The lifetime is spelled out only because the identity token is the parameter after it.
    answerTokenRequests(LoopbackServer::json(200, tokenAnswer("fresh-access", "refresh-2", 3600, idToken)));
    validate("caller");
    settle();
    EXPECT_EQ(RVNOAuthTokenStore::oAuthToken()->idToken, idToken);
    ASSERT_EQ(answers.list.size(), 1u);
    EXPECT_EQ(answers.list[0].header, "Bearer fresh-access");
}

TEST_F(RVNOAuthClientQueueTest, refreshAnswerWithoutUsableTokenKeepsTheTokenAndFailsTheCallers) {
    struct Case {
        const char* name;
        LoopbackServer::Handler answer;
    };
    // Credentials of the other brand. The identity token below is signed with that brand's secret
    // and names it as audience, so it is consistent in itself but meant for another client.
    const auto sister = auth_testing::brandCredentials(true);
    const Case cases[] = {
        {"not JSON", LoopbackServer::notJson()},
        {"identity token of another client",
         LoopbackServer::json(200, tokenAnswer("fresh", "refresh-2", 3600,
                                               auth_testing::signedIdentityToken({{"aud", sister.clientID}},
                                                                                 sister.clientSecret)))},
    };
    for (const auto& c : cases) {
        storeToken(-1);
        answerTokenRequests(c.answer);
        answers.list.clear();
        validate("first");
        validate("second");
        settle();
        ASSERT_EQ(answers.list.size(), 2u) << c.name;
        const auto& first = answers.list[0];
        EXPECT_EQ(first.caller, "first");
        EXPECT_TRUE(first.failed) << c.name;
        ASSERT_TRUE(first.error) << c.name;
        // The HTTP status was 200 in both rows, so this error comes from judging the content of
        // the answer.
        EXPECT_EQ(first.error->code, platform::URLErrorCode::badServerResponse) << c.name;
        EXPECT_NE(first.request, nullptr) << c.name;
        // The token stays: the second caller tries its own refresh and meets the same answer.
        EXPECT_TRUE(answers.list[1].failed) << c.name;
        EXPECT_NE(answers.list[1].request, nullptr) << c.name;
        // The answer of the second row carried refresh-2. Finding refresh-1 shows that a rejected
        // answer is dropped as a whole.
        EXPECT_EQ(RVNOAuthTokenStore::oAuthToken()->refreshToken, "refresh-1") << c.name;
    }
}

TEST_F(RVNOAuthClientQueueTest, refreshAnswerWithoutAccessTokenFailsTheCallerInsteadOfAnEmptyHeader) {
    storeToken(-1);
    // The answer has a refresh token and a lifetime but no access token. Unlike a rejected
    // identity token, this does not stop it from being stored.
    answerTokenRequests(LoopbackServer::json(200, {{"refresh_token", "refresh-2"}, {"expires_in", 60}}));
    validate("caller");
    settle();
    ASSERT_EQ(answers.list.size(), 1u);
    EXPECT_TRUE(answers.list[0].failed);
    ASSERT_TRUE(answers.list[0].error);
    EXPECT_EQ(answers.list[0].error->code, platform::URLErrorCode::badServerResponse);
    EXPECT_EQ(RVNOAuthTokenStore::oAuthToken()->refreshToken, "refresh-2");  // the answer is still stored
}

TEST_F(RVNOAuthClientQueueTest, callerQueuedFromInsideAContinuationIsServedNext) {
    storeToken(-1);
    answerTokenRequests(LoopbackServer::json(200, tokenAnswer("fresh-access", "refresh-2")));
    // Written out instead of using validate(), because the success callback itself queues another
    // caller.
    client->validateTokensWithSuccess(
        [this](const std::string& header) {
            answers.list.push_back({"first", header});
            validate("inner");
            EXPECT_TRUE(answers.list.size() == 1u);  // only queued while "first" is being answered
        },
        answers.failure("first"));
    validate("second");
    validate("third");
    settle();
    // When "first" is answered, "second" and "third" are waiting and "inner" lands on top of them,
    // so the stack empties as inner, third, second.
    EXPECT_EQ(answers.callers(), (std::vector<std::string>{"first", "inner", "third", "second"}));
    EXPECT_EQ(requestsFor(tokenPath).size(), 1u);
}

TEST_F(RVNOAuthClientQueueTest, manyWaitingCallersAreAnsweredLastInFirstOut) {
    storeToken(-1);
    answerTokenRequests(LoopbackServer::json(200, tokenAnswer("fresh-access", "refresh-2")));
    // If each answer were given from inside the previous one, the call depth would grow with this
    // number.
    constexpr int callers = 5000;
    std::vector<int> order;
    for (int caller = 0; caller < callers; ++caller) {
        // No failure callback is given. A caller that failed would leave order short, which the
        // size check below catches.
        client->validateTokensWithSuccess([&order, caller](const std::string&) { order.push_back(caller); },
                                          nullptr);
    }
    settle();
    ASSERT_EQ(order.size(), static_cast<std::size_t>(callers));
    EXPECT_EQ(order.front(), 0);
    // After caller 0 the order runs backwards: order[1] is 4999 and order[4999] is 1. ASSERT stops
    // at the first mismatch instead of reporting thousands.
    for (int index = 1; index < callers; ++index) ASSERT_EQ(order[index], callers - index);
    EXPECT_EQ(requestsFor(tokenPath).size(), 1u);
}

TEST_F(RVNOAuthClientQueueTest, operationsWriteTheirNamesToTheDebugLog) {
    storeToken(3600);
    validate("caller");
    // Even a caller with a valid token passes through the queue, so all three steps are logged, in
    // this order.
    const std::vector<std::string> expected = {"RVNOAuthClient validateTokensWithSuccess:failure:",
                                               "RVNOAuthClient enqueValidationRequestWithSuccess:failure:",
                                               "RVNOAuthClient continueOauthQueue"};
    // Must be an ASSERT, since the next line reads three entries from the start.
    ASSERT_GE(debugLines().size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(debugLines().begin(), debugLines().begin() + 3), expected);
}

TEST_F(RVNOAuthClientQueueTest, answerArrivingAfterTheClientIsGoneIsDropped) {
    storeToken(-1);
    answerTokenRequests(LoopbackServer::json(200, tokenAnswer("fresh-access", "refresh-2")));
    validate("caller");
    // Makes sure the request has left before the client is destroyed. Otherwise the test could
    // pass without any answer being outstanding.
    for (int wait = 0; wait < 2000 && server.requestCount() == 0; ++wait) std::this_thread::sleep_for(5ms);
    client.reset();
    // Runs whatever the refresh still delivers to the queue. With the client gone, neither the
    // success nor the failure callback may be called.
    settle();
    EXPECT_TRUE(answers.list.empty());
}

}  // namespace
