/*
 * Checks that rvn_hmacsha256 turns a text and a key, in that order, into an unpadded URL-safe
 * signature, or into no value when the text is not ASCII. Also checks that rvn_signaturesEqual
 * accepts identical strings only.
 */
#include <gtest/gtest.h>

#include <string>

#include "auth/HMAC.h"

namespace {

TEST(HMAC, matchesPublishedVectorEncodedUrlSafe) {
    // RFC 4231, test case 2.
    EXPECT_EQ(rvn_hmacsha256("what do ya want for nothing?", "Jefe"),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM");
}

TEST(HMAC, emptyTextAndKeyStillSign) {
    EXPECT_EQ(rvn_hmacsha256("", ""), "thNnmggU2ex3L5XXeMNfxf8Wl8STcVZTxscSFEKSxa0");
}

TEST(HMAC, signatureIsFortyThreeCharactersAndDependsOnTheKey) {
    const auto one = rvn_hmacsha256("header.payload", "secret-one");
    const auto two = rvn_hmacsha256("header.payload", "secret-two");
    ASSERT_TRUE(one && two);
    // SHA-256 gives 32 bytes: the first 30 take 40 base64 digits and the last two take 3 more,
    // with no "=" after them.
    EXPECT_EQ(one->size(), 43u);
    EXPECT_NE(*one, *two);
}

TEST(HMAC, nonAsciiTextIsNotSigned) {
    EXPECT_FALSE(rvn_hmacsha256("header.p\xC3\xA5yload", "secret"));
    // 0x80 is the first value beyond ASCII, so this fixes the boundary.
    EXPECT_FALSE(rvn_hmacsha256(std::string("\x80", 1), "secret"));
}

TEST(HMAC, signaturesCompareExactly) {
    struct Case {
        const char* computed;
        const char* received;
        bool equal;
    };
    const Case cases[] = {
        {"abc", "abc", true}, {"abc", "abd", false}, {"abc", "ab", false},
        {"abc", "abcd", false}, {"", "", true},     {"abc", "ABC", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rvn_signaturesEqual(c.computed, c.received), c.equal)
            << c.computed << " / " << c.received;
    }
}

}  // namespace
