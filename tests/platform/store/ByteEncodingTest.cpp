/*
 * Pins down base64, base64url and hex encoding with fixed vectors, round trips and malformed
 * input, where decoding must give an empty optional and not a partial result.
 */
#include "platform/ByteEncoding.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ByteEncoding, base64MatchesTheStandardVectorsBothWays) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(ByteEncoding::base64(plain), encoded);
        EXPECT_EQ(ByteEncoding::fromBase64(encoded), plain);
    }
}

TEST(ByteEncoding, base64urlUsesTheUrlAlphabetWithoutPadding) {
    // The bits 11111011 11111111 split into 62, 63 and 60, the last padded with two zero bits.
    // Values 62 and 63 are the two that differ between the alphabets, so "+/8=" becomes "-_8".
    EXPECT_EQ(ByteEncoding::base64url("\xfb\xff"), "-_8");
    EXPECT_EQ(ByteEncoding::base64("\xfb\xff"), "+/8=");
    EXPECT_EQ(ByteEncoding::base64url("f"), "Zg");
}

TEST(ByteEncoding, everyByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    EXPECT_EQ(ByteEncoding::fromBase64(ByteEncoding::base64(all)), all);
    EXPECT_EQ(ByteEncoding::fromHex(ByteEncoding::hex(all)), all);
    // The length is given because the literal starts with a NUL, at which the plain constructor
    // would stop.
    EXPECT_EQ(ByteEncoding::hex(std::string("\x00\x7f\xff", 3)), "007fff");
    EXPECT_EQ(ByteEncoding::fromHex("00AbFf"), std::string("\x00\xab\xff", 3));
}

TEST(ByteEncoding, malformedTextDecodesToNothing) {
    // "Zh==" and "Zm9=" use valid characters and padding but leave non-zero bits unused: "h" is
    // 33, or 100001, and one byte needs its low four bits to be zero.
    for (const char* text : {"Zg=", "Zh==", "Zm9=", "Z===", "====", "Zg==Zg==", "Zm9v\n", "Zm 9", "-_8=", "Zm9vY"}) {
        EXPECT_EQ(ByteEncoding::fromBase64(text), std::nullopt) << text;
    }
    for (const char* text : {"0", "0g", "zz", "0x00"}) {
        EXPECT_EQ(ByteEncoding::fromHex(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace platform
