/*
 * Checks that the token store returns what the keychain holds now, although it keeps the last
 * decoded token. Tokens are written both through the store and directly into the keychain, then
 * read back through the store. Each test creates a TestEnvironment before it touches the store.
 */
#include "auth/RVNOAuthTokenStore.h"

#include <gtest/gtest.h>

#include "app/SettingsStore.h"
#include "auth/RVNOAuthToken.h"
#include "platform/Keychain.h"
#include "support/TestEnvironment.h"

namespace {

// The access token is the mark by which the tests tell which write they are reading.
RVNOAuthToken tokenWithAccess(const std::string& access) {
    return RVNOAuthToken::oAuthTokenWithAccessToken(access, std::nullopt, "refresh", "Bearer", 3600);
}

// The store remembers the last decoded archive; whatever writes the keychain next, a read
// sees what is stored now.
TEST(RVNOAuthTokenStoreTest, readsFollowEveryWriteOfTheKeychainEntry) {
    testing_support::TestEnvironment test;
    RVNOAuthTokenStore::setOauthToken(tokenWithAccess("first"));
    const auto first = RVNOAuthTokenStore::storedToken();
    ASSERT_TRUE(first);
    EXPECT_EQ(RVNOAuthTokenStore::storedToken(), first) << "an unchanged archive is not decoded again";

    RVNOAuthTokenStore::setOauthToken(tokenWithAccess("second"));
    EXPECT_EQ(RVNOAuthTokenStore::oAuthToken()->accessToken, "second");

    // This write goes around the store, so the store gets no call that could tell it to forget its
    // token.
    SettingsStore::keychain().setData(SettingsKeys::oAuthToken, tokenWithAccess("written directly").archive());
    EXPECT_EQ(RVNOAuthTokenStore::oAuthToken()->accessToken, "written directly");

    // An unreadable entry must give no token, not the one remembered from before.
    SettingsStore::keychain().setData(SettingsKeys::oAuthToken, "\x01not an archive");
    EXPECT_FALSE(RVNOAuthTokenStore::storedToken());

    // A good archive has to be read again after a failed one.
    SettingsStore::keychain().setData(SettingsKeys::oAuthToken, tokenWithAccess("second").archive());
    EXPECT_EQ(RVNOAuthTokenStore::oAuthToken()->accessToken, "second");

    SettingsStore::keychain().remove(SettingsKeys::oAuthToken);
    EXPECT_FALSE(RVNOAuthTokenStore::oAuthToken());
    EXPECT_FALSE(RVNOAuthTokenStore::isUserLoggedIn());
}

TEST(RVNOAuthTokenStoreTest, nothingRememberedLeaksIntoTheNextEnvironment) {
    {
        testing_support::TestEnvironment test;
        RVNOAuthTokenStore::setOauthToken(tokenWithAccess("earlier run"));
        // Makes sure a token really was read and could be remembered; otherwise the check after
        // the block would prove nothing.
        ASSERT_TRUE(RVNOAuthTokenStore::storedToken());
    }
    testing_support::TestEnvironment test;
    EXPECT_FALSE(RVNOAuthTokenStore::storedToken());
}

}  // namespace
