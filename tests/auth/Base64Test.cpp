#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "auth/Base64.h"

namespace {

TEST(Base64, urlSafeEncodingReplacesPlusAndSlashAndDropsPadding) {
    EXPECT_EQ(urlSafeBase64EncodedString("\xFB\xFF"), "-_8");
    EXPECT_EQ(urlSafeBase64EncodedString(std::string("\x00\x10\x83", 3)), "ABCD");
    EXPECT_EQ(urlSafeBase64EncodedString(""), "");
}

TEST(Base64, standardEncodingPadsShortLastGroup) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    const Case cases[] = {
        {"", ""},          {"a", "YQ=="},     {"ab", "YWI="},
        {"abc", "YWJj"},   {"\xC3\xB8", "w7g="},  // "ø" as its UTF-8 bytes
        {"id:secret", "aWQ6c2VjcmV0"},
    };
    for (const auto& c : cases) EXPECT_EQ(base64EncodedString(c.text), c.encoded) << c.text;
}

TEST(Base64, urlSafeDecodingNeedsCompletePaddingAndSkipsForeignCharacters) {
    struct Case {
        std::string text;
        std::optional<std::string> decoded;
    };
    const Case cases[] = {
        {"YWJj", "abc"},
        {"YWI=", "ab"},
        {"YQ==", "a"},
        {"YWI", std::nullopt},      // two digits short of padding
        {"YQ", std::nullopt},
        {"YQ=", std::nullopt},      // one "=" where two are needed
        {"YWI==", std::nullopt},    // one too many
        {"Y", std::nullopt},        // a single digit never completes a byte
        {"-_8=", "\xFB\xFF"},
        {"YW\nI.=", "ab"},          // line break and "." are skipped
        {"+/8=", std::nullopt},     // standard-alphabet digits are foreign, leaving "8="
        {"YQ=a", std::nullopt},     // a digit after padding
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(urlSafeBase64DecodedData(c.text), c.decoded) << c.text;
}

TEST(Base64, urlSafeDecodingInvertsEncodingForEveryLength) {
    std::string bytes;
    for (int length = 0; length < 40; ++length) {
        std::string padded = urlSafeBase64EncodedString(bytes);
        while (padded.size() % 4 != 0) padded.push_back('=');
        EXPECT_EQ(urlSafeBase64DecodedData(padded), bytes) << length;
        bytes.push_back(static_cast<char>(length * 37 + 200));
    }
}

}  // namespace
