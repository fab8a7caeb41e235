#include "platform/AsciiCase.h"

#include <gtest/gtest.h>

namespace {

TEST(AsciiCase, onlyAsciiLettersFold) {
    const struct {
        const char* text;
        const char* lowered;
    } cases[] = {
        {"HTTPS", "https"},
        {"Content-Type", "content-type"},
        {"127.0.0.1:48080", "127.0.0.1:48080"},
        {"B\xC3\x98RSEN", "b\xC3\x98rsen"},  // UTF-8 bytes stay as they are
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::asciiLowercase(c.text), c.lowered) << c.text;
}

TEST(AsciiCase, equalityIgnoresOnlyTheCaseOfAsciiLetters) {
    EXPECT_TRUE(platform::equalsIgnoringAsciiCase("LocalHost", "localhost"));
    EXPECT_TRUE(platform::equalsIgnoringAsciiCase("", ""));
    EXPECT_FALSE(platform::equalsIgnoringAsciiCase("localhost", "localhost."));
    EXPECT_FALSE(platform::equalsIgnoringAsciiCase("\xC3\x98", "\xC3\xB8")) << "Ø and ø are not ASCII";
    EXPECT_FALSE(platform::equalsIgnoringAsciiCase("a-b", "a_b"));
}

}  // namespace
