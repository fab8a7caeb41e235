/*
 * Pins down case folding and character classes that treat just the ASCII range as letters, digits
 * or spaces. Strings are checked for lowering and for equality without case, single characters for
 * each class and for their lowered form.
 */
#include "platform/AsciiCase.h"
#include "platform/AsciiCharacter.h"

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
    // A shared beginning is not enough; the lengths must match too.
    EXPECT_FALSE(platform::equalsIgnoringAsciiCase("localhost", "localhost."));
    // The second bytes, 98 and B8, differ by hex 20, the same gap as between A and a, so folding
    // by that bit without a range check would wrongly make them equal.
    EXPECT_FALSE(platform::equalsIgnoringAsciiCase("\xC3\x98", "\xC3\xB8")) << "Ø and ø are not ASCII";
    EXPECT_FALSE(platform::equalsIgnoringAsciiCase("a-b", "a_b"));
}

// What a Latin-1 locale would count as a letter, a space or a digit (NBSP, Ø, superscript two)
// is none of them here, and the ASCII classes are exact.
TEST(AsciiCharacter, classesCoverExactlyTheirAsciiCharactersWhateverTheLocale) {
    // Several rows sit just past a range: g follows the last hex letter, and [ follows Z.
    struct Case {
        char c;
        bool space, digit, alpha, hex;
        char lower;
    } cases[] = {
        {' ', true, false, false, false, ' '},   {'\t', true, false, false, false, '\t'},
        {'\r', true, false, false, false, '\r'}, {'\0', false, false, false, false, '\0'},
        {'0', false, true, false, true, '0'},    {'9', false, true, false, true, '9'},
        {'F', false, false, true, true, 'f'},    {'g', false, false, true, false, 'g'},
        {'Z', false, false, true, false, 'z'},   {'[', false, false, false, false, '['},
        {'\xA0', false, false, false, false, '\xA0'}, {'\xD8', false, false, false, false, '\xD8'},
        {'\xB2', false, false, false, false, '\xB2'},
    };
    for (const auto& c : cases) {
        // Going through unsigned char makes the trace print A0 as 160 even where char is signed,
        // and it names the failing character.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.c)));
        EXPECT_EQ(platform::isAsciiSpace(c.c), c.space);
        EXPECT_EQ(platform::isAsciiDigit(c.c), c.digit);
        EXPECT_EQ(platform::isAsciiAlpha(c.c), c.alpha);
        EXPECT_EQ(platform::isAsciiHexDigit(c.c), c.hex);
        EXPECT_EQ(platform::asciiToLower(c.c), c.lower);
    }
}

}  // namespace
