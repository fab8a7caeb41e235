// Push registration and unregistration against a scripted tracking service.
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "RVNTrakkoAPIClientTest.h"
#include "app/SettingsStore.h"
#include "support/FailureRecord.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::LoopbackServer;
using trakko_testing::formPairs;

// Both paths lie below the base address's "/sporing", unlike the geofence lists, which start at
// the host.
constexpr const char* registerPath = "/sporing/api/receive/push/register.json";
constexpr const char* unregisterPath = "/sporing/api/receive/push/unregister.json";
// These names are part of the logged text, in the debug log and in remote failure lines, so they
// must match the client's wording exactly.
constexpr const char* registerName =
    "RVNTrakkoAPIClient startRegisterPushIDWithDeviceID:lang:appType:push:geo:success:failure:";
constexpr const char* unregisterName = "RVNTrakkoAPIClient startUnregisterPushWithAuthorizationHeader:deviceID:";

// Success has a flag of its own beside the recorded failure, so a test can tell that one
// continuation ran and the other did not.
struct Outcome : testing_support::FailureRecord {
    bool succeeded = false;
};

struct RVNTrakkoAPIClientPushTest : trakko_testing::TrakkoClientFixture {
    // Registers with fixed device, language and app values, so that only the two flags vary. It
    // settles before returning, since the continuations write into the local outcome.
    Outcome registerPush(bool push, bool geo) {
        Outcome outcome;
        client().startRegisterPushIDWithDeviceID(
            "a1b2c3", "nb", "ravnor", push, geo, [&outcome] { outcome.succeeded = true; },
            outcome.recorder());
        settle();
        return outcome;
    }
};

TEST_F(RVNTrakkoAPIClientPushTest, registrationSendsItsFormBelowTheBasePathAndStoresThePushFlag) {
    server.post(registerPath, LoopbackServer::text(200, ""));
    storeValidToken();
    struct Case {
        bool push;
        bool geo;
        const char* pushText;
        const char* geoText;
    };
    // The two flags are written differently in the form: push as "true" or "false", geo as "1" or
    // "0". Each round gives them opposite values, so swapped fields would be noticed.
    for (const auto& c : {Case{false, true, "false", "1"}, Case{true, false, "true", "0"}}) {
        // Storing the opposite value first means the flag read back afterwards can only come from
        // this registration.
        SettingsStore::rvn_setIsPushActivated(!c.push);
        const auto before = requestsFor(registerPath).size();
        const Outcome outcome = registerPush(c.push, c.geo);
        EXPECT_TRUE(outcome.succeeded);
        EXPECT_FALSE(outcome.failed);
        EXPECT_EQ(SettingsStore::rvn_isPushActivated(), c.push);
        const auto sent = requestsFor(registerPath);
        ASSERT_EQ(sent.size(), before + 1);
        const auto& request = sent.back();
        EXPECT_EQ(request.method, "POST");
        // The order of the fields is checked too, not just their presence.
        EXPECT_THAT(formPairs(request),
                    ElementsAre(std::string("push=") + c.pushText, std::string("geo=") + c.geoText,
                                "deviceId=a1b2c3", "language=nb", "appType=ravnor", "deviceType=ios"));
        EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(request.header("Accept"), "application/json");
        EXPECT_EQ(request.header("Authorization"), storedHeader);
    }
    EXPECT_THAT(remoteLogLines(), IsEmpty());
}

TEST_F(RVNTrakkoAPIClientPushTest, registrationWritesItsNameToTheDebugLogFirst) {
    server.post(registerPath, LoopbackServer::text(200, ""));
    storeValidToken();
    // Drops what the preparation may have logged, so the front line is the first one the
    // registration writes.
    debugLines.clear();
    registerPush(true, true);
    ASSERT_FALSE(debugLines.empty());
    EXPECT_EQ(debugLines.front(), registerName);
}

TEST_F(RVNTrakkoAPIClientPushTest, refusedRegistrationIsLoggedWithStatusAndReasonAndHandsOverTheRequest) {
    server.post(registerPath, LoopbackServer::json(503, {{"error", "down"}}));
    storeValidToken();
    // Set to true while the registration asks for false, so a wrongly stored flag would show.
    SettingsStore::rvn_setIsPushActivated(true);
    const Outcome outcome = registerPush(false, false);
    ASSERT_TRUE(outcome.failed);
    EXPECT_FALSE(outcome.succeeded);
    ASSERT_TRUE(outcome.request);
    EXPECT_EQ(outcome.request->request().url.path(), registerPath);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->statusCode, 503);
    EXPECT_FALSE(outcome.error->failureReason.empty());
    EXPECT_TRUE(SettingsStore::rvn_isPushActivated()) << "a failed registration stores nothing";
    EXPECT_THAT(remoteLogLines(), ElementsAre(failureLine(registerName, 503, outcome.error->failureReason)));
}

TEST_F(RVNTrakkoAPIClientPushTest, failedRefreshIsLoggedWithItsStatusAndNothingIsRegistered) {
    server.post(tokenPath, LoopbackServer::json(400, {{"error", "invalid_grant"}}));
    server.post(registerPath, LoopbackServer::text(200, ""));
    // The expired token has to be refreshed before anything is registered, and the service refuses
    // that with 400.
    storeExpiredToken();
    const Outcome outcome = registerPush(true, true);
    ASSERT_TRUE(outcome.failed);
    ASSERT_TRUE(outcome.request);
    EXPECT_EQ(outcome.request->request().url.path(), tokenPath) << "the identity client's request";
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->statusCode, 400);
    EXPECT_THAT(requestsFor(registerPath), IsEmpty());
    // Other code may log the failed refresh as well, so only the lines that carry the
    // registration's name are compared.
    std::vector<std::string> ours;
    for (const auto& line : remoteLogLines()) {
        if (line.find(registerName) != std::string::npos) ours.push_back(line);
    }
    EXPECT_THAT(ours, ElementsAre(failureLine(registerName, 400, outcome.error->failureReason)));
}

TEST_F(RVNTrakkoAPIClientPushTest, registrationWithoutAnyTokenFailsWithNothingAndLogsStatusZero) {
    server.post(registerPath, LoopbackServer::text(200, ""));
    const Outcome outcome = registerPush(true, true);
    ASSERT_TRUE(outcome.failed);
    // With no token there is nothing to refresh and nothing to send, so the failure has neither
    // request nor error. The log line then gives the status as 0 and has no reason.
    EXPECT_FALSE(outcome.request);
    EXPECT_FALSE(outcome.error);
    EXPECT_THAT(requestsFor(registerPath), IsEmpty());
    EXPECT_THAT(remoteLogLines(), ElementsAre(failureLine(registerName, 0, std::nullopt)));
}

TEST_F(RVNTrakkoAPIClientPushTest, unregistrationSendsTheGivenHeaderAndIgnoresSuccess) {
    server.post(unregisterPath, LoopbackServer::text(200, ""));
    debugLines.clear();
    // No token is stored in this test: the header comes from the caller and is sent unchanged.
    client().startUnregisterPushWithAuthorizationHeader("Bearer given", "a1b2c3");
    settle();
    const auto request = onlyRequestFor(unregisterPath);
    EXPECT_EQ(request.method, "POST");
    EXPECT_THAT(formPairs(request), ElementsAre("deviceType=ios", "deviceId=a1b2c3"));
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.header("Accept"), "application/json");
    EXPECT_EQ(request.header("Authorization"), "Bearer given");
    ASSERT_FALSE(debugLines.empty());
    EXPECT_EQ(debugLines.front(), unregisterName);
    EXPECT_THAT(remoteLogLines(), IsEmpty());
}

TEST_F(RVNTrakkoAPIClientPushTest, failedUnregistrationIsLoggedWithStatusAndReason) {
    server.post(unregisterPath, LoopbackServer::json(404, {{"error", "unknown device"}}));
    client().startUnregisterPushWithAuthorizationHeader("Bearer given", "a1b2c3");
    settle();
    ASSERT_EQ(requestsFor(unregisterPath).size(), 1u);
    const auto lines = remoteLogLines();
    ASSERT_EQ(lines.size(), 1u);
    // Unregistration has no continuations, so the test cannot get the exact reason from an error.
    // It checks the line up to the status, then the space that follows, and finally looks for "not
    // found" in the rest.
    EXPECT_TRUE(lines[0].starts_with(failureLine(unregisterName, 404, std::nullopt) + " ")) << lines[0];
    EXPECT_NE(lines[0].find("not found"), std::string::npos) << lines[0];
}

}  // namespace
