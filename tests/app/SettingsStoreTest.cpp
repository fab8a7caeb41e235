/*
 * Checks what the settings store and the token store write, read back and forget. Plain settings
 * go to user defaults and the token archive goes to the keychain, with a flag in the defaults
 * saying whether a token is set. Whether a write reached the disk is tested by opening a second
 * store on the same file, after waiting for the pending write. Each test has its own environment,
 * which also supplies the clock and the queue.
 */
#include "app/SettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>

#include "auth/RVNOAuthToken.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/Keychain.h"
#include "platform/UserDefaults.h"
#include "support/TestEnvironment.h"

namespace {

struct SettingsStoreTest : ::testing::Test {
    testing_support::TestEnvironment test;

    // Only the refresh token varies between tests, because it is the part that decides whether a
    // stored token counts as a login.
    static RVNOAuthToken tokenWithRefresh(std::optional<std::string> refresh) {
        RVNOAuthToken token;
        token.accessToken = "access";
        token.refreshToken = std::move(refresh);
        return token;
    }

    // A second store on the same file sees only what was synchronised. Writes are written
    // behind, so this waits for the write already asked for (a second store opened during
    // that write would clear away its temporary file).
    platform::UserDefaults reopened() {
        platform::UserDefaults& live = SettingsStore::defaults();
        live.waitForPendingWrite();
        return platform::UserDefaults(live.file());
    }
};

TEST_F(SettingsStoreTest, everyWriteIsSynchronisedAtOnce) {
    SettingsStore::rvn_setIsPushActivated(true);
    SettingsStore::rvn_setDeviceToken("a1b2c3");
    SettingsStore::setLocationUserKey("user-key");
    SettingsStore::setIsUserLoggedIn(true);
    auto disk = reopened();
    EXPECT_EQ(disk.boolValue("isPushActivated"), true);
    EXPECT_EQ(disk.string("deviceToken"), "a1b2c3");
    EXPECT_EQ(disk.string("locationUser"), "user-key");
    EXPECT_EQ(disk.boolValue("isUserLoggedIn"), true);
}

TEST_F(SettingsStoreTest, absentAndWrongTypedValuesReadAsFalseOrNone) {
    EXPECT_FALSE(SettingsStore::rvn_isPushActivated());
    EXPECT_FALSE(SettingsStore::rvn_deviceToken());
    EXPECT_FALSE(RVNOAuthTokenStore::isUserLoggedIn());
    // Each key gets the other's type. Nothing is converted, so "yes" does not read as true and a
    // boolean does not read as text.
    SettingsStore::defaults().setString("isPushActivated", "yes");
    SettingsStore::defaults().setBool("deviceToken", true);
    EXPECT_FALSE(SettingsStore::rvn_isPushActivated());
    EXPECT_FALSE(SettingsStore::rvn_deviceToken());
}

TEST_F(SettingsStoreTest, removingTheDeviceTokenDeletesTheValue) {
    SettingsStore::rvn_setDeviceToken("a1b2c3");
    SettingsStore::rvn_setDeviceToken(std::nullopt);
    EXPECT_FALSE(SettingsStore::rvn_deviceToken());
    // Looks at the reopened store, so the key must be gone from the file and not only from memory.
    EXPECT_TRUE(reopened().object("deviceToken").is_null());
}

// A user counts as logged in with a stored refresh token or with the flag set. Flag off and
// refresh token present gives true; replacing the token by one without a refresh token gives
// false; turning the flag on then gives true again.
TEST_F(SettingsStoreTest, storedTokenWithRefreshTokenMeansLoggedInWhateverTheFlagSays) {
    SettingsStore::setIsUserLoggedIn(false);
    RVNOAuthTokenStore::setOauthToken(tokenWithRefresh("refresh"));
    EXPECT_TRUE(RVNOAuthTokenStore::isUserLoggedIn());
    EXPECT_EQ(reopened().boolValue("isOauthTokenSet"), true);
    ASSERT_TRUE(RVNOAuthTokenStore::oAuthToken());
    EXPECT_EQ(RVNOAuthTokenStore::oAuthToken()->accessToken, "access");

    RVNOAuthTokenStore::setOauthToken(tokenWithRefresh(std::nullopt));
    EXPECT_FALSE(RVNOAuthTokenStore::isUserLoggedIn());
    SettingsStore::setIsUserLoggedIn(true);
    EXPECT_TRUE(RVNOAuthTokenStore::isUserLoggedIn());
}

// Clearing has to undo both halves, the keychain entry and the flag in the defaults, or the two
// would disagree about whether a token exists.
TEST_F(SettingsStoreTest, clearingTheTokenRemovesTheKeychainEntry) {
    RVNOAuthTokenStore::setOauthToken(tokenWithRefresh("refresh"));
    RVNOAuthTokenStore::setOauthToken(std::nullopt);
    EXPECT_FALSE(SettingsStore::keychain().data("oAuthToken"));
    EXPECT_FALSE(RVNOAuthTokenStore::oAuthToken());
    EXPECT_EQ(reopened().boolValue("isOauthTokenSet"), false);
}

TEST_F(SettingsStoreTest, unreadableTokenArchiveReadsAsNoToken) {
    // Bytes that do not decode are treated like a missing token, so a damaged entry leaves the
    // user logged out and raises no error.
    SettingsStore::keychain().setData("oAuthToken", "\x01not an archive");
    EXPECT_FALSE(RVNOAuthTokenStore::oAuthToken());
    EXPECT_FALSE(RVNOAuthTokenStore::isUserLoggedIn());
}

TEST_F(SettingsStoreTest, dateTodayFollowsTheMockThenTheClock) {
    const auto mocked = std::chrono::system_clock::time_point{std::chrono::seconds{1'000'000}};
    SettingsStore::setMockedDate(mocked);
    // The mock is a fixed moment, not an offset: a minute passing on the queue does not move it.
    // Once it is cleared the environment's clock answers again.
    test.queue().advance(60);
    EXPECT_EQ(SettingsStore::dateToday(), mocked);
    SettingsStore::setMockedDate(std::nullopt);
    EXPECT_EQ(SettingsStore::dateToday(), test.clock().date());
}

TEST_F(SettingsStoreTest, mockedDateDoesNotLeakIntoTheNextRun) {
    SettingsStore::setMockedDate(std::chrono::system_clock::time_point{});
    // Setting up a new environment must drop the mock, even one at the epoch, which is a set value
    // and not the same as none.
    testing_support::TestEnvironment next;
    EXPECT_FALSE(SettingsStore::mockedDate());
}

TEST_F(SettingsStoreTest, jsonResourceFilesParseWithFragments) {
    const auto clients = SettingsStore::jsonFromFile("oauth-clients.json");
    EXPECT_TRUE(clients.contains("main"));
    EXPECT_TRUE(clients.contains("sister"));
}

}  // namespace
