/*
 * Checks how a token is built from the JSON answer of the token service, when it counts as
 * expired, and how it is archived and read back. The first fixture passes credentials, date and
 * remote log in a Context, so results are exact and do not depend on the running application. The
 * second calls the forms without a Context, which take these from the application. Identity tokens
 * are signed here with a brand's secret, so the tests can produce right and wrong signatures. Bad
 * input gives either no token or a token with absent fields, and the tests fix which of the two.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "IdentityTokens.h"
#include "app/AppConfig.h"
#include "app/AppEvents.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthToken.h"
#include "services/DebugLog.h"
#include "support/TestEnvironment.h"

namespace {

using namespace std::chrono_literals;
using auth_testing::brandCredentials;
using auth_testing::signedIdentityToken;
using Date = RVNOAuthToken::Date;

// A fixed date, so expected expiry dates can be written as exact sums.
const Date now{std::chrono::seconds{1'800'000'000}};

class RVNOAuthTokenTest : public ::testing::Test {
protected:
    RVNOAuthTokenTest() {
        context.credentials = brandCredentials(false);
        context.now = now;
        // Collects the reports instead of sending them, as pairs of message and detail.
        context.remoteLog = [this](const std::string& message, const std::string& detail) {
            remoteLines.emplace_back(message, detail);
        };
    }

    // Passes the checks by default: the audience is the client ID of the context, and the
    // signature is made with its secret.
    std::string identityToken(const std::string& nonce = "77") const {
        return signedIdentityToken({{"aud", context.credentials.clientID}, {"nonce", nonce}},
                                   context.credentials.clientSecret);
    }

    // A token answer without "id_token", and one with the given value under it.
    static nlohmann::json answer() {
        return {{"access_token", "access-1"},
                {"refresh_token", "refresh-1"},
                {"token_type", "Bearer"},
                {"expires_in", 3600}};
    }
    // Passing nullptr gives an answer that has "id_token" with the value null, which is not the
    // same input as an answer without the member.
    static nlohmann::json answer(nlohmann::json idToken) {
        nlohmann::json json = answer();
        json["id_token"] = std::move(idToken);
        return json;
    }

    // The second argument is the identity token already held, which an answer may leave in place.
    std::optional<RVNOAuthToken> build(const nlohmann::json& json,
                                       const std::optional<std::string>& existing = std::nullopt) {
        return RVNOAuthToken::oAuthTokenWithOAuthJsonDictionary(json, existing, context);
    }

    RVNOAuthToken::Context context;
    std::vector<std::pair<std::string, std::string>> remoteLines;
};

TEST_F(RVNOAuthTokenTest, answerWithValidIdentityTokenFillsEveryField) {
    const auto idToken = identityToken("77");
    // An older identity token is passed as well, to show that the one in the answer replaces it.
    const auto token = build(answer(idToken), "old.identity.token");
    ASSERT_TRUE(token);
    EXPECT_EQ(token->accessToken, "access-1");
    EXPECT_EQ(token->idToken, idToken);
    EXPECT_EQ(token->refreshToken, "refresh-1");
    EXPECT_EQ(token->tokenType, "Bearer");
    EXPECT_EQ(token->dateOfExpiry, now + 1h);
    EXPECT_EQ(token->nonce, "77");
}

TEST_F(RVNOAuthTokenTest, answerWithoutIdentityTokenKeepsTheExistingOneUnchecked) {
    // A missing member and a null one must be treated alike.
    for (const nlohmann::json& json : {answer(), answer(nullptr)}) {
        // This text could not pass a signature check, so getting it back shows that the existing
        // token is taken over without one.
        const auto token = build(json, "not.even.signed");
        ASSERT_TRUE(token) << json.dump();
        EXPECT_EQ(token->idToken, "not.even.signed");
        // A nonce is taken only from an identity token that came with the answer, so a kept one
        // brings none.
        EXPECT_FALSE(token->nonce);
        EXPECT_EQ(token->accessToken, "access-1");
    }
    const auto withoutExisting = build(answer());
    ASSERT_TRUE(withoutExisting);
    EXPECT_FALSE(withoutExisting->idToken);
}

TEST_F(RVNOAuthTokenTest, identityTokenThatFailsItsChecksGivesNoToken) {
    const auto& credentials = context.credentials;
    const auto sister = brandCredentials(true);
    // In order: the wrong secret, the wrong audience, two segments instead of three, a number, and
    // a valid token wrapped in an array. The existing token passed below must not step in for any
    // of them.
    const nlohmann::json failing[] = {
        signedIdentityToken({{"aud", credentials.clientID}}, sister.clientSecret),
        signedIdentityToken({{"aud", sister.clientID}}, credentials.clientSecret),
        "only.two",
        42,
        nlohmann::json::array({identityToken()}),
    };
    for (const auto& idToken : failing) {
        EXPECT_FALSE(build(answer(idToken), "old.identity.token")) << idToken.dump();
    }
    // These refusals are silent. The remote log is used for a payload that cannot be decoded, as
    // the next test shows.
    EXPECT_TRUE(remoteLines.empty());
}

TEST_F(RVNOAuthTokenTest, undecodablePayloadIsReportedWithItsPaddedSegment) {
    // The middle segment has five characters. Base64 text never has a length of one more than a
    // multiple of four, so no amount of padding makes it decodable.
    const std::string token = "eyJhbGciOiJIUzI1NiJ9.eyJhZ.c2ln";
    EXPECT_FALSE(build(answer(token)));
    ASSERT_EQ(remoteLines.size(), 1u);
    EXPECT_EQ(remoteLines[0].first, "Added too many = to base encoded json, could not decode string");
    // The detail is the segment as it stood when decoding was given up, with six "=" added.
    EXPECT_EQ(remoteLines[0].second, "eyJhZ======");
}

TEST_F(RVNOAuthTokenTest, anythingButAJsonObjectGivesNoToken) {
    // The array holds an answer that would be accepted on its own, so it is refused for its outer
    // type alone.
    for (const nlohmann::json& json :
         {nlohmann::json(nullptr), nlohmann::json("text"), nlohmann::json::array({answer(nullptr)})}) {
        EXPECT_FALSE(build(json)) << json.dump();
    }
}

TEST_F(RVNOAuthTokenTest, missingOrMistypedMembersLeaveTheirFieldsAbsent) {
    // Unlike a bad "id_token", a wrong type in these members does not refuse the whole answer. The
    // number 5 simply leaves the access token absent.
    const auto token = build({{"access_token", 5}, {"token_type", nullptr}});
    ASSERT_TRUE(token);
    EXPECT_FALSE(token->accessToken);
    EXPECT_FALSE(token->refreshToken);
    EXPECT_FALSE(token->tokenType);
    EXPECT_EQ(token->dateOfExpiry, now);  // no "expires_in": already expired
    EXPECT_FALSE(token->isValidAt(now));
}

TEST_F(RVNOAuthTokenTest, expiresInIsTakenAsAnIntegerNumberOfSeconds) {
    // Longer lifetimes are cut to this limit in both directions, so 1e300 gives the limit and
    // -1e300 its negative. The largest unsigned 64-bit number must also end at the limit; a plain
    // cast to a signed type would turn it into -1.
    const long long century = RVNOAuthToken::maximumLifetime;
    struct Case {
        nlohmann::json value;
        long long seconds;
    };
    // Text is read as a leading integer: blanks before it are skipped and what follows is ignored,
    // so " 42 seconds" gives 42 and "abc" gives 0. Fractions are cut off, not rounded, so 3600.9
    // gives 3600. Null, true and arrays count as 0, even an array that holds a number.
    const Case cases[] = {
        {3600, 3600},
        {"3600", 3600},
        {" 42 seconds", 42},
        {"+7", 7},
        {"-5", -5},
        {-5, -5},
        {0, 0},
        {3600.9, 3600},
        {"abc", 0},
        {"", 0},
        {nullptr, 0},
        {true, 0},
        {nlohmann::json::array({3600}), 0},
        {1e300, century},
        {-1e300, -century},
        {"99999999999999999999999999", century},
        {std::numeric_limits<std::uint64_t>::max(), century},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RVNOAuthToken::expiresInSeconds(c.value), c.seconds) << c.value.dump();
        // The same value goes through the builder too, to show that the expiry date uses this
        // conversion. An answer with nothing but "expires_in" is enough for a token.
        const auto token = build({{"expires_in", c.value}});
        ASSERT_TRUE(token);
        EXPECT_EQ(token->dateOfExpiry, now + std::chrono::seconds(c.seconds)) << c.value.dump();
    }
}

TEST_F(RVNOAuthTokenTest, tokenIsValidOnlyStrictlyBeforeItsDateOfExpiry) {
    const auto token = RVNOAuthToken::oAuthTokenWithAccessToken("a", {}, "r", "Bearer", 60, now);
    EXPECT_TRUE(token.isValidAt(now + 59s));
    // One nanosecond before the end still counts, so the comparison must not round to seconds.
    EXPECT_TRUE(token.isValidAt(now + 60s - 1ns));
    EXPECT_FALSE(token.isValidAt(now + 60s));  // expiring exactly now counts as expired
    EXPECT_FALSE(token.isValidAt(now + 61s));

    // A lifetime of zero or less gives a token that is expired at the moment it is made.
    for (long long lifetime : {0LL, -10LL}) {
        EXPECT_FALSE(RVNOAuthToken::oAuthTokenWithAccessToken("a", {}, "r", {}, lifetime, now)
                         .isValidAt(now));
    }
    EXPECT_FALSE(RVNOAuthToken{}.isValidAt(now));  // no date at all
}

TEST_F(RVNOAuthTokenTest, archiveRoundTripKeepsFiveFieldsAndDropsTheNonce) {
    auto token = build(answer(identityToken("nonce-9")));
    ASSERT_TRUE(token);
    // Adds a part below one second. An archive that kept whole seconds, or a floating point
    // number, would lose these digits and fail the comparison below.
    token->dateOfExpiry = *token->dateOfExpiry + 123456789ns;
    ASSERT_EQ(token->nonce, "nonce-9");

    const auto restored = RVNOAuthToken::unarchive(token->archive());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->accessToken, token->accessToken);
    EXPECT_EQ(restored->idToken, token->idToken);
    EXPECT_EQ(restored->refreshToken, token->refreshToken);
    EXPECT_EQ(restored->tokenType, token->tokenType);
    EXPECT_EQ(restored->dateOfExpiry, token->dateOfExpiry);
    EXPECT_FALSE(restored->nonce);

    // The exact set of names is compared, so a new archived field has to be added here, and the
    // nonce must not appear even as null.
    std::set<std::string> keys;
    // Kept in a variable because items() only refers to the object it is called on.
    const auto archived = nlohmann::json::parse(token->archive());
    for (const auto& item : archived.items()) keys.insert(item.key());
    EXPECT_EQ(keys, (std::set<std::string>{"accessToken", "idToken", "refreshToken", "tokenType",
                                            "dateOfExpiry"}));
}

TEST_F(RVNOAuthTokenTest, archiveOfAPartialTokenRestoresTheSameAbsences) {
    RVNOAuthToken token;
    token.refreshToken = "only-refresh";
    // Absent fields have to come back absent and not as empty strings, since the whole tokens are
    // compared.
    EXPECT_EQ(RVNOAuthToken::unarchive(token.archive()), token);
    EXPECT_EQ(RVNOAuthToken::unarchive(RVNOAuthToken{}.archive()), RVNOAuthToken{});
}

TEST_F(RVNOAuthTokenTest, damagedArchivesReadSafely) {
    // Text that is not a complete JSON object gives no token at all.
    for (const char* archived : {"", "not json", "[]", "\"text\"", "{\"accessToken\":"}) {
        EXPECT_FALSE(RVNOAuthToken::unarchive(archived)) << archived;
    }
    // Inside an object, a member of the wrong type loses only its own field, and "id" is still
    // read.
    const auto mistyped = RVNOAuthToken::unarchive(
        R"({"accessToken": 1, "idToken": "id", "dateOfExpiry": "tomorrow"})");
    ASSERT_TRUE(mistyped);
    EXPECT_FALSE(mistyped->accessToken);
    EXPECT_EQ(mistyped->idToken, "id");
    EXPECT_FALSE(mistyped->dateOfExpiry);

    // The date must be an integer that fits a signed 64-bit count. The first value is too large,
    // and the others are written as floating point numbers, even though 1.5e9 is whole.
    for (const char* date : {"18446744073709551615", "1.5e9", "-1e30"}) {
        const auto restored = RVNOAuthToken::unarchive(std::string(R"({"dateOfExpiry": )") + date + "}");
        ASSERT_TRUE(restored);
        EXPECT_FALSE(restored->dateOfExpiry) << date;
    }
    // Negative dates are valid. The count is in nanoseconds, so -1000000000 is one second before
    // the epoch.
    const auto beforeEpoch = RVNOAuthToken::unarchive(R"({"dateOfExpiry": -1000000000})");
    ASSERT_TRUE(beforeEpoch);
    EXPECT_EQ(beforeEpoch->dateOfExpiry, Date{} - 1s);
}

TEST_F(RVNOAuthTokenTest, deeplyNestedInputIsRefusedWithoutExhaustingTheStack) {
    // Code that calls itself once per level would go 100000 calls deep on this text.
    const std::string nested = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(RVNOAuthToken::unarchive(nested));
    // Nested below a known member, the value costs only that field.
    EXPECT_FALSE(RVNOAuthToken::unarchive(R"({"accessToken":)" + nested + "}")->accessToken);
    // The last argument turns exceptions off, so a parse error would give a discarded value
    // instead of ending the test.
    const auto json = nlohmann::json::parse(R"({"id_token":)" + nested + "}", nullptr, false);
    EXPECT_FALSE(build(json));
    // Here the nesting sits inside the encoded payload, where it appears only after decoding.
    const std::string identity = "e30." + auth_testing::base64url(nested) + ".c2ln";
    EXPECT_FALSE(build(answer(identity)));
}

// The forms that read the running application: its brand, its date and its remote error log.
class RVNOAuthTokenInEnvironmentTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the environment is already in place when the
    // observer is set.
    RVNOAuthTokenInEnvironmentTest() {
        DebugLog::shared().setObserver([this](const std::string& line) { lines.push_back(line); });
    }
    // The log is shared by the whole process and the observer points to this fixture, so it has to
    // be removed before the fixture is gone.
    ~RVNOAuthTokenInEnvironmentTest() override { DebugLog::shared().setObserver(nullptr); }

    std::vector<std::string> lines;
    testing_support::TestEnvironment environment;
};

TEST_F(RVNOAuthTokenInEnvironmentTest, identityTokenIsCheckedAgainstTheRunningBrand) {
    for (bool isVeskoApp : {false, true}) {
        // The brand is switched while the application runs, so the credentials have to be looked
        // up for each check and not kept from the first round.
        AppConfig::currentConfig().setIsVeskoApp(isVeskoApp);
        const auto brand = brandCredentials(isVeskoApp);
        const auto other = brandCredentials(!isVeskoApp);
        const auto own = signedIdentityToken({{"aud", brand.clientID}, {"nonce", "1"}}, brand.clientSecret);
        // This token is consistent in itself, with ID and secret of the same brand. It is refused
        // only because the other brand is running.
        const auto foreign = signedIdentityToken({{"aud", other.clientID}, {"nonce", "1"}}, other.clientSecret);
        EXPECT_TRUE(RVNOAuthToken::oAuthTokenWithOAuthJsonDictionary({{"id_token", own}}, std::nullopt));
        EXPECT_FALSE(RVNOAuthToken::oAuthTokenWithOAuthJsonDictionary({{"id_token", foreign}}, std::nullopt));

        // The last dot separates the signature from the signed text: "h.p.s" splits into "s" and
        // "h.p".
        const auto dot = own.rfind('.');
        EXPECT_TRUE(RVNOAuthToken::isSignatureSameAsHMACEncodedJson(own.substr(dot + 1), own.substr(0, dot)));
        EXPECT_FALSE(RVNOAuthToken::isSignatureSameAsHMACEncodedJson(foreign.substr(foreign.rfind('.') + 1),
                                                                     foreign.substr(0, foreign.rfind('.'))));
    }
}

TEST_F(RVNOAuthTokenInEnvironmentTest, lifetimeAndExpiryFollowTheApplicationsDate) {
    // A day away from the fixed date, and set before the token is built, because the expiry date
    // is worked out at that point.
    const Date mocked = now + 24h;
    SettingsStore::setMockedDate(mocked);
    const auto token = RVNOAuthToken::oAuthTokenWithOAuthJsonDictionary({{"expires_in", 60}}, std::nullopt);
    ASSERT_TRUE(token);
    EXPECT_EQ(token->dateOfExpiry, mocked + 60s);
    EXPECT_TRUE(token->isValid());
    // Only the application's date moves. Reaching the expiry date exactly is enough to end the
    // token.
    SettingsStore::setMockedDate(mocked + 60s);
    EXPECT_FALSE(token->isValid());
}

TEST_F(RVNOAuthTokenInEnvironmentTest, undecodablePayloadGoesToTheRemoteErrorLog) {
    EXPECT_FALSE(RVNOAuthToken::oAuthTokenWithOAuthJsonDictionary({{"id_token", "e30.eyJhZ.c2ln"}}, std::nullopt));
    // The whole list is compared, so exactly one line may be written, with message and detail
    // joined behind the prefix.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "RVNLOG - Added too many = to base encoded json, could not decode string - eyJhZ======"}));
}

TEST_F(RVNOAuthTokenInEnvironmentTest, invalidRefreshTokenPostsTheLogoutEvent) {
    int logouts = 0;
    auto subscription = AppEvents::subscribe(AppEvents::logoutNotification,
                                             [&logouts](const platform::Notification&) { ++logouts; });
    RVNOAuthToken::postInvalidRefreshTokenNotification();
    // Nothing is settled in between, so the event has to reach its subscriber before the post
    // returns.
    EXPECT_EQ(logouts, 1);
}

}  // namespace
