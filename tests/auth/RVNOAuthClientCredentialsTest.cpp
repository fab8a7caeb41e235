/*
 * Checks how a client identifier and secret are read from a JSON document that holds one entry for
 * each brand, and which malformed entries are refused. The parsing tests build their documents in
 * memory, while the last test switches the brand in AppConfig between two calls of current().
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AppConfig.h"
#include "auth/RVNOAuthClientCredentials.h"
#include "support/TestEnvironment.h"

namespace {

// These have the exact shape that fromDocument accepts, 32 characters for an identifier and 80 for
// a secret, all lower-case hex. Each value repeats a digit of its own, so a mix-up of brand or
// field shows in the comparison.
const std::string mainID(32, 'a');
const std::string mainSecret(80, '1');
const std::string sisterID(32, 'b');
const std::string sisterSecret(80, '2');

nlohmann::json document() {
    return {{"main", {{"clientID", mainID}, {"clientSecret", mainSecret}}},
            {"sister", {{"clientID", sisterID}, {"clientSecret", sisterSecret}}}};
}

TEST(RVNOAuthClientCredentials, eachBrandReadsItsOwnPair) {
    const auto main = RVNOAuthClientCredentials::fromDocument(document(), false);
    const auto sister = RVNOAuthClientCredentials::fromDocument(document(), true);
    ASSERT_TRUE(main && sister);
    EXPECT_EQ(main->clientID, mainID);
    EXPECT_EQ(main->clientSecret, mainSecret);
    EXPECT_EQ(sister->clientID, sisterID);
    EXPECT_EQ(sister->clientSecret, sisterSecret);
    // The client token is the base64 form of "id:secret". The pair is built directly here, so the
    // length rules of fromDocument do not apply.
    EXPECT_EQ(RVNOAuthClientCredentials({"id", "secret"}).clientToken(), "aWQ6c2VjcmV0");
}

TEST(RVNOAuthClientCredentials, malformedPairsAreRefused) {
    struct Case {
        const char* name;
        nlohmann::json pair;
    };
    // From the upper-case row on, only one field is wrong. The "not hex" identifier keeps its 32
    // characters, so the ":" alone is to blame; in ASCII it comes right after "9", where a
    // careless range check would let it in.
    const Case cases[] = {
        {"missing", nullptr},
        {"not an object", "aaaa"},
        {"no secret", {{"clientID", mainID}}},
        {"upper-case hex", {{"clientID", std::string(32, 'A')}, {"clientSecret", mainSecret}}},
        {"short identifier", {{"clientID", std::string(31, 'a')}, {"clientSecret", mainSecret}}},
        {"long secret", {{"clientID", mainID}, {"clientSecret", std::string(81, '1')}}},
        {"not hex", {{"clientID", std::string(31, 'a') + ":"}, {"clientSecret", mainSecret}}},
        {"number", {{"clientID", 5}, {"clientSecret", mainSecret}}},
    };
    for (const auto& c : cases) {
        auto broken = document();
        // Only the main entry is replaced. The sister brand must still read its pair, so one
        // broken entry may not spoil the whole document.
        broken["main"] = c.pair;
        EXPECT_FALSE(RVNOAuthClientCredentials::fromDocument(broken, false)) << c.name;
        EXPECT_TRUE(RVNOAuthClientCredentials::fromDocument(broken, true)) << c.name;
    }
    EXPECT_FALSE(RVNOAuthClientCredentials::fromDocument(nlohmann::json::array(), false));
}

TEST(RVNOAuthClientCredentials, currentPairFollowsTheBrandAtEveryCall) {
    testing_support::TestEnvironment environment;
    AppConfig::currentConfig().setIsVeskoApp(false);
    const auto main = RVNOAuthClientCredentials::current();
    AppConfig::currentConfig().setIsVeskoApp(true);
    const auto sister = RVNOAuthClientCredentials::current();
    // The first pair was kept as a copy, so it still holds the main brand's values after the
    // switch.
    EXPECT_NE(main.clientID, sister.clientID);
    EXPECT_NE(main.clientSecret, sister.clientSecret);
    EXPECT_EQ(main.clientID.size(), 32u);
    EXPECT_EQ(sister.clientSecret.size(), 80u);
}

}  // namespace
