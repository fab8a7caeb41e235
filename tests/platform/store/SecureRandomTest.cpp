/*
 * Tests the random source by the shape of its results: exact length, permitted characters, and two
 * draws that differ. For 32 bytes a chance repeat is too unlikely to matter, so equal draws mean a
 * broken source.
 */
#include "platform/SecureRandom.h"

#include <gtest/gtest.h>

#include <array>

namespace platform {
namespace {

TEST(SecureRandom, givesTheAskedNumberOfBytes) {
    for (std::size_t count : {0u, 1u, 32u, 300u, 70'000u}) {
        EXPECT_EQ(SecureRandom::bytes(count).size(), count);
    }
}

TEST(SecureRandom, twoDrawsDiffer) {
    EXPECT_NE(SecureRandom::bytes(32), SecureRandom::bytes(32));
    // Both arrays start zeroed, so a fill that reports success without writing would leave them
    // equal and fail the test.
    std::array<std::uint8_t, 32> a{};
    std::array<std::uint8_t, 32> b{};
    ASSERT_TRUE(SecureRandom::fill(a));
    ASSERT_TRUE(SecureRandom::fill(b));
    EXPECT_NE(a, b);
}

TEST(SecureRandom, hexHasTheAskedLengthAndOnlyHexDigits) {
    // The length counts digits, not bytes, so an odd length such as 7 must work too.
    for (std::size_t length : {0u, 1u, 7u, 64u}) {
        std::string text = SecureRandom::hex(length);
        EXPECT_EQ(text.size(), length);
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
    }
    EXPECT_NE(SecureRandom::hex(32), SecureRandom::hex(32));
}

TEST(SecureRandom, base64urlIsUnpaddedUrlSafeText) {
    // Without padding, n bytes take 8n/6 characters, rounded up: 32 bytes are 256 bits, which need
    // 43.
    const std::pair<std::size_t, std::size_t> lengths[] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {32, 43}};
    for (const auto& [bytes, characters] : lengths) {
        std::string text = SecureRandom::base64url(bytes);
        EXPECT_EQ(text.size(), characters) << bytes;
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos)
            << text;
    }
}

}  // namespace
}  // namespace platform
