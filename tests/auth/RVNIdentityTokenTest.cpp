/*
 * Pins what RVNIdentityToken::verify accepts and which failure it reports. Tokens are built with
 * helpers that sign independently of it, then altered in one respect or signed over unusual
 * content. Together the cases show a precedence: the segment count comes first, then the payload,
 * then the audience, and the signature is reported last. decodeByTrial, which finds the payload's
 * missing padding, is also tested by itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "IdentityTokens.h"
#include "auth/RVNIdentityToken.h"

namespace {

using auth_testing::base64url;
using auth_testing::brandCredentials;
using auth_testing::signedIdentityToken;
using auth_testing::signedToken;
using Failure = RVNIdentityToken::Failure;

class RVNIdentityTokenTest : public ::testing::Test {
protected:
    const RVNOAuthClientCredentials main = brandCredentials(false);
    const RVNOAuthClientCredentials sister = brandCredentials(true);
    const std::string header = base64url(R"({"alg":"HS256"})");
};

TEST_F(RVNIdentityTokenTest, tokenForTheClientSignedWithItsSecretPassesWithItsNonce) {
    const auto token = signedIdentityToken({{"aud", main.clientID}, {"nonce", "42"}}, main.clientSecret);
    const auto check = RVNIdentityToken::verify(token, main);
    EXPECT_TRUE(check.passed());
    EXPECT_EQ(check.nonce, "42");
}

TEST_F(RVNIdentityTokenTest, eachBrandAcceptsOnlyItsOwnAudienceAndSecret) {
    const auto forSister =
        signedIdentityToken({{"aud", sister.clientID}, {"nonce", "1"}}, sister.clientSecret);
    EXPECT_TRUE(RVNIdentityToken::verify(forSister, sister).passed());
    // For the main brand this token is wrong twice, in audience and in secret. The audience is
    // what gets reported, so changing the order of the checks would break this line.
    EXPECT_EQ(RVNIdentityToken::verify(forSister, main).failure, Failure::audience);

    // The sister brand's audience signed with the main brand's secret.
    const auto crossSigned =
        signedIdentityToken({{"aud", sister.clientID}, {"nonce", "1"}}, main.clientSecret);
    // Here the audience is right, which leaves the secret as the only thing that can fail.
    EXPECT_EQ(RVNIdentityToken::verify(crossSigned, sister).failure, Failure::signature);
}

TEST_F(RVNIdentityTokenTest, claimsThatFailTheChecks) {
    struct Case {
        const char* name;
        nlohmann::json claims;
        Failure failure;
    };
    // All rows are signed with the right secret, so the claims alone decide the failure. A list is
    // refused even when its one entry is the right client, and the X row differs from the
    // identifier in its first character only.
    const Case cases[] = {
        {"other client", {{"aud", std::string(32, '0')}}, Failure::audience},
        {"audience list", {{"aud", nlohmann::json::array({main.clientID})}}, Failure::audience},
        {"no audience", {{"nonce", "1"}}, Failure::audience},
        {"audience in other case", {{"aud", "X" + main.clientID.substr(1)}}, Failure::audience},
        {"array payload", nlohmann::json::array({main.clientID}), Failure::payloadNotObject},
        {"number payload", 5, Failure::payloadNotObject},
    };
    for (const auto& c : cases) {
        const auto token = signedIdentityToken(c.claims, main.clientSecret);
        EXPECT_EQ(RVNIdentityToken::verify(token, main).failure, c.failure) << c.name;
    }
}

TEST_F(RVNIdentityTokenTest, tamperedTokensFailTheSignatureCheck) {
    const std::string payload = base64url(nlohmann::json({{"aud", main.clientID}}).dump());
    const std::string good = signedToken(header, payload, main.clientSecret);
    const std::string signature = good.substr(good.rfind('.') + 1);

    std::string flipped = good;
    // The last character must really change, hence B when it is already A. That case is a strict
    // one: 43 digits hold 258 bits for a 256-bit digest, and A and B differ only in the two spare
    // bits, so a comparison of decoded bytes would let it through.
    flipped.back() = flipped.back() == 'A' ? 'B' : 'A';
    // The signature covers the header too, so replacing the header while keeping payload and
    // signature has to fail.
    const std::string otherHeader = base64url(R"({"alg":"none"})") + "." + payload + "." + signature;
    const std::string truncated = good.substr(0, good.size() - 1);
    const std::string unsignedToken = header + "." + payload + ".";
    const std::string otherSecret = signedToken(header, payload, sister.clientSecret);
    // Extra claims after the audience, keeping the original signature.
    const std::string widened =
        header + "." + base64url(nlohmann::json({{"aud", main.clientID}, {"admin", true}}).dump()) +
        "." + signature;

    for (const auto& token : {flipped, otherHeader, truncated, unsignedToken, otherSecret, widened}) {
        EXPECT_EQ(RVNIdentityToken::verify(token, main).failure, Failure::signature) << token;
    }
    // The unaltered token passes, which ties each failure above to its alteration.
    EXPECT_TRUE(RVNIdentityToken::verify(good, main).passed());
}

TEST_F(RVNIdentityTokenTest, nonAsciiHeaderFailsTheSignatureCheck) {
    const std::string payload = base64url(nlohmann::json({{"aud", main.clientID}}).dump());
    // The helper signs the raw bytes, so the signature is correct for this very text. It must be
    // refused all the same, in line with rvn_hmacsha256, which gives no value for text outside
    // ASCII.
    const std::string token = signedToken(header + "\xC3\xA5", payload, main.clientSecret);
    EXPECT_EQ(RVNIdentityToken::verify(token, main).failure, Failure::signature);
}

TEST_F(RVNIdentityTokenTest, tokensWithoutExactlyThreeSegmentsFail) {
    const auto good = signedIdentityToken({{"aud", main.clientID}}, main.clientSecret);
    struct Case {
        std::string token;
        Failure failure;
    };
    // In the last row the signature is empty as well, yet the payload is what gets reported: an
    // empty segment decodes to empty text, which is not a JSON object.
    const Case cases[] = {
        {"", Failure::segmentCount},
        {"abc", Failure::segmentCount},
        {header + ".abc", Failure::segmentCount},
        {good + ".extra", Failure::segmentCount},
        {"..", Failure::payloadNotObject},  // three empty segments
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RVNIdentityToken::verify(c.token, main).failure, c.failure) << c.token;
    }
}

TEST_F(RVNIdentityTokenTest, nonceThatIsNotAStringIsTreatedAsAbsent) {
    // The nonce is the JSON number 42 here, not the string "42". The token still passes, so a
    // caller that relies on the nonce has to compare check.nonce itself and treat a missing one as
    // a mismatch.
    const auto token = signedIdentityToken({{"aud", main.clientID}, {"nonce", 42}}, main.clientSecret);
    const auto check = RVNIdentityToken::verify(token, main);
    EXPECT_TRUE(check.passed());
    EXPECT_FALSE(check.nonce);
}

TEST_F(RVNIdentityTokenTest, paddingIsAddedByTrial) {
    struct Case {
        std::size_t remainder;
        std::size_t padding;
    };
    // The padding fills the last group of four: 3 digits need one "=", 2 need two. A remainder of
    // 1 is left out because no number of bytes encodes to it.
    for (const Case c : {Case{0, 0}, Case{3, 1}, Case{2, 2}}) {
        const auto claims = auth_testing::claimsNeedingPadding(main.clientID, c.remainder);
        const std::string segment = base64url(claims.dump());
        std::string lastAttempt;
        EXPECT_EQ(RVNIdentityToken::decodeByTrial(segment, lastAttempt), claims.dump());
        // The last attempt shows where the trial stopped. With a remainder of 3 that is after one
        // "=", so no more padding is tried once the text decodes.
        EXPECT_EQ(lastAttempt, segment + std::string(c.padding, '=')) << c.remainder;
        EXPECT_TRUE(RVNIdentityToken::verify(signedIdentityToken(claims, main.clientSecret), main)
                        .passed());
    }
}

TEST_F(RVNIdentityTokenTest, payloadThatNoPaddingCompletesFailsAfterSixPaddingCharacters) {
    // 4k + 1 digits never decode.
    const std::string segment = base64url(nlohmann::json({{"aud", main.clientID}}).dump());
    // The segment is cut back to whole groups of four before the extra digit goes on. With a
    // 32-character identifier the JSON has 42 bytes and the segment 56 digits, so nothing is cut
    // and the result has 57.
    std::string undecodable = segment.substr(0, segment.size() - segment.size() % 4) + "A";
    std::string lastAttempt;
    EXPECT_FALSE(RVNIdentityToken::decodeByTrial(undecodable, lastAttempt));
    EXPECT_EQ(lastAttempt, undecodable + "======");

    // The signature is made over the undecodable segment itself, so only the payload can be at
    // fault. The last attempt is handed on in the check's result.
    const auto check = RVNIdentityToken::verify(signedToken(header, undecodable, main.clientSecret), main);
    EXPECT_EQ(check.failure, Failure::payloadUndecodable);
    EXPECT_EQ(check.lastPaddedPayload, undecodable + "======");
}

TEST_F(RVNIdentityTokenTest, urlSafeDigitsDecodeToTheSameBytesAsTheirStandardForm) {
    // Claims chosen so that their base64 form holds "+" and "/" (standard) or "-" and "_" (URL-safe).
    const nlohmann::json claims = {{"aud", main.clientID}, {"name", "\xEF\xBF\xBE?>~"}};
    const std::string segment = base64url(claims.dump());
    // Guards the premise: if the segment held neither "-" nor "_", decoding it would prove nothing
    // about those digits.
    ASSERT_NE(segment.find_first_of("-_"), std::string::npos);
    std::string lastAttempt;
    EXPECT_EQ(RVNIdentityToken::decodeByTrial(segment, lastAttempt), claims.dump());
}

}  // namespace
