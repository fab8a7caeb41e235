// The tracking client against the carrier sandbox, in process, over real HTTP.
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "app/AppConfig.h"
#include "app/BuildSettings.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthClient.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/Bundle.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/Url.h"
#include "sandbox/CarrierSandbox.h"
#include "services/RVNTrakkoAPIClient.h"
#include "support/SandboxLogin.h"
#include "support/TestEnvironment.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Logged out, the geofence list is fetched by this key, which ends up as the last path segment of
// the request. The sandbox answers it with the same packages as the demo login, which lets the two
// lists be compared.
constexpr const char* kariLocationUserKey = "lu-9f2c41d7-kari";

class RVNTrakkoAPIClientSandboxTest : public ::testing::Test {
protected:
    // Points both service addresses at the sandbox before the shared client is first looked up.
    // The recorder keeps the action and drops its second argument, so tests here compare action
    // names alone.
    RVNTrakkoAPIClientSandboxTest() {
        AppConfig::currentConfig().setIsVeskoApp(false);
        auto& bundle = environment.environment().bundle();
        for (const char* key : {BuildSettings::trakkoURL, BuildSettings::ravnorIDURL}) {
            bundle.setInfoDictionaryOverride(key, carrier.settings().at(key));
        }
        client().setSharingActionRecorder(
            [this](const std::string& action, const std::string&) { sharingActions.push_back(action); });
    }

    static RVNTrakkoAPIClient& client() { return RVNTrakkoAPIClient::sharedClient(); }
    // A fatal assertion ends only the function it stands in, so when the queue fails to settle the
    // calling helper or test still runs on. That is why callers also check the result they waited
    // for.
    void settle() { ASSERT_TRUE(environment.queue().settle(20)); }

    // Logs in on the sandbox's login page and returns the code of its redirect.
    std::string loginCode(const std::string& username) {
        // The client id comes from RVNOAuthClient itself, so the code is issued to the same client
        // that exchanges it in logIn().
        return testing_support::sandboxLoginCode(carrier, RVNOAuthClient::clientID(), username, "demo", "7");
    }

    // Logs in and stores the token, as the login screen does.
    void logIn(const std::string& username = "demo") {
        const std::string code = loginCode(username);
        ASSERT_FALSE(code.empty());
        // The exchange only starts here; its continuations run while settle() drives the queue.
        // The stored token is therefore checked after settling, and a failure is reported from
        // inside the failure continuation with its description.
        RVNOAuthClient::sharedClient().authenticateOAuthWithCode(
            code, [](const RVNOAuthToken& token) { RVNOAuthTokenStore::setOauthToken(token); },
            [](const RVNAuthFailure& failure) {
                ADD_FAILURE() << "code exchange failed: " << (failure.error ? failure.error->description : "no token");
            });
        settle();
        ASSERT_TRUE(RVNOAuthTokenStore::oAuthToken());
    }

    // Returns the authorization header for the current token, or an empty string if validation
    // never succeeds, since no failure continuation is passed. The continuation writes to a local
    // by reference, so settle() has to run before the return.
    std::string header() {
        std::string header;
        RVNOAuthClient::sharedClient().validateTokensWithSuccess(
            [&header](const std::string& value) { header = value; }, nullptr);
        settle();
        return header;
    }

    // An empty optional means the success continuation never ran, while an empty list means it ran
    // with no packages. Tests assert on the optional first for that reason.
    std::optional<std::vector<GeofencingPackage>> fetchPackages() {
        std::optional<std::vector<GeofencingPackage>> packages;
        client().getGeofencingPackagesWithSuccess(
            [&packages](const std::vector<GeofencingPackage>& list) { packages = list; });
        settle();
        return packages;
    }

    nlohmann::json deviceNamed(const std::string& deviceId) const {
        for (const auto& device : carrier.devices()) {
            if (device.value("deviceId", "") == deviceId) return device;
        }
        // Becomes a JSON null, so an unknown device is told apart with is_object() before its
        // members are read.
        return nullptr;
    }

    // Members are destroyed in reverse order, so the sandbox is built before the environment that
    // points at it and is still there while the environment is torn down.
    sandbox::CarrierSandbox carrier;
    testing_support::TestEnvironment environment;
    std::vector<std::string> sharingActions;
};

// Follows one device through both states. The two flags after the app name arrive as push and geo,
// and they differ here so that swapping them would show.
TEST_F(RVNTrakkoAPIClientSandboxTest, registrationAndUnregistrationReachTheService) {
    logIn();
    bool registered = false;
    client().startRegisterPushIDWithDeviceID(
        "device-1", "nb", "ravnor", true, false, [&registered] { registered = true; },
        [](const platform::HttpTaskPtr&, const std::optional<platform::Error>& error) {
            ADD_FAILURE() << (error ? error->description : "no error");
        });
    settle();
    ASSERT_TRUE(registered);
    EXPECT_TRUE(SettingsStore::rvn_isPushActivated());
    const nlohmann::json device = deviceNamed("device-1");
    ASSERT_TRUE(device.is_object());
    EXPECT_EQ(device["username"], "demo");
    EXPECT_EQ(device["push"], true);
    EXPECT_EQ(device["geo"], false);
    EXPECT_EQ(device["deviceType"], "ios");
    EXPECT_EQ(device["registered"], true);

    // header() is evaluated as an argument, so it settles the queue once before the unregistration
    // starts; the second settle() is for the unregistration itself.
    client().startUnregisterPushWithAuthorizationHeader(header(), "device-1");
    settle();
    // The sandbox keeps the device entry and only turns its flag off, so the lookup still finds
    // it.
    EXPECT_EQ(deviceNamed("device-1")["registered"], false);
    // This is the path of the remote error log; no request there means neither operation reported
    // a failure.
    EXPECT_TRUE(carrier.requests("/sporing/mobile/logger/iOS/mobile/trakko/log.html").empty());
}

TEST_F(RVNTrakkoAPIClientSandboxTest, shareCheckAndSendReachAUserOfTheApp) {
    logIn();
    const std::string authorization = header();
    std::optional<std::pair<bool, RVNShareType>> known;
    std::optional<std::pair<bool, RVNShareType>> unknown;
    // Both checks are started before a single settle(), so they may be outstanding together. Each
    // writes to its own optional, which makes the order of the answers irrelevant.
    client().startQueryingIfEmailsAreRegistered(
        std::nullopt, std::vector<std::string>{"+4521234567"}, "70702005551234567", authorization,
        [&known](bool found, RVNShareType type) { known = {found, type}; }, nullptr);
    client().startQueryingIfEmailsAreRegistered(
        std::vector<std::string>{"nobody@example.com"}, std::nullopt, "70702005551234567", authorization,
        [&unknown](bool found, RVNShareType type) { unknown = {found, type}; }, nullptr);
    settle();
    EXPECT_EQ(known, std::make_pair(true, RVNShareTypePush));
    EXPECT_EQ(unknown, std::make_pair(false, RVNShareTypeEmail));

    std::optional<bool> ok;
    client().startSharingToEmails(std::nullopt, std::vector<std::string>{"+4521234567", "+4790000000"},
                                  "70702005551234567", "Til deg", authorization, [&ok](bool sent) { ok = sent; },
                                  nullptr);
    settle();
    EXPECT_EQ(ok, true);
    // One send to two numbers records one action, not one per recipient.
    EXPECT_THAT(sharingActions, ElementsAre(RVNTrakkoAPIClient::sharingAppAction));
    const nlohmann::json shares = carrier.submissions("shares");
    ASSERT_TRUE(shares.is_array());
    // Guards the indexing below, because reading past the end of a const JSON array is undefined.
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["phoneNumbers"], nlohmann::json({"+4521234567", "+4790000000"}));
    EXPECT_EQ(shares[0]["text"], "Til deg");
    // Both numbers are submitted, but only the first belongs to a user of the app, so a single
    // recipient is resolved.
    EXPECT_EQ(shares[0]["recipients"], nlohmann::json({"mette"}));
}

TEST_F(RVNTrakkoAPIClientSandboxTest, geofenceListIsTheSameLoggedInAndByLocationUserKey) {
    SettingsStore::setLocationUserKey(kariLocationUserKey);
    // The logged-out fetch has to come first, as logIn() stores a token that stays in place for
    // the rest of the test.
    const auto loggedOut = fetchPackages();
    ASSERT_TRUE(loggedOut);
    logIn();
    const auto loggedIn = fetchPackages();
    ASSERT_TRUE(loggedIn);
    EXPECT_EQ(*loggedIn, *loggedOut);
    std::vector<std::vector<std::string>> keys;
    for (const auto& package : *loggedIn) {
        EXPECT_GT(package.radius(), 0);
        // Accepts latitudes from 59.4 to 60.4, enough to catch swapped or missing coordinates
        // without fixing exact positions.
        EXPECT_NEAR(package.latitude(), 59.9, 0.5);
        keys.push_back(package.packageUserKeys());
    }
    // Packages may come in any order, but the keys inside one package must keep theirs.
    EXPECT_THAT(keys, UnorderedElementsAre(ElementsAre("uk-70702005559876543", "uk-70702005550000012"),
                                           ElementsAre("uk-LA123456785NO")));
    const auto requested = carrier.requests(std::string("/api/receive/locations/list/") + kariLocationUserKey + ".json");
    // Two fetches were made but only one used the key path, so the logged-in fetch went another
    // way even though the key was still set.
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0].header("Authorization"), "");
}

TEST_F(RVNTrakkoAPIClientSandboxTest, validityCheckGivesTheMessageOnlyWhileParcelsWait) {
    logIn();
    const auto packages = fetchPackages();
    ASSERT_TRUE(packages);
    ASSERT_FALSE(packages->empty());
    std::optional<std::string> message;
    client().validateShowingFencingNotificationWithGeofencingPackage(
        packages->front(), [&message](const std::string& text) { message = text; });
    settle();
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->starts_with("Du har ")) << *message;

    std::optional<std::string> stale;
    // Keeps the real location id and swaps the parcel keys for an unknown one, so the missing
    // message is down to the keys. The continuation is not called at all, rather than called with
    // an empty text.
    client().validateShowingFencingNotificationWithGeofencingPackage(
        GeofencingPackage(0, 0, packages->front().locationId(), {"uk-unknown"}, 150),
        [&stale](const std::string& text) { stale = text; });
    settle();
    EXPECT_FALSE(stale);
}

}  // namespace
