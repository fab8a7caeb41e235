/*
 * Tests the parser for .strings files, the "key" = "value"; tables that hold translated texts. One
 * table of cases lists accepted text with its entries, another lists malformed text with the start
 * of the error, which includes the line. Failure is total: an error comes with no entries at all.
 * The last test loads the real tables from the resources directory, so a typing mistake in one of
 * them fails here.
 */
#include "platform/StringsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include "BuildPaths.h"

namespace platform {
namespace {

using Entries = std::map<std::string, std::string>;

struct ParseCase {
    const char* name;
    std::string text;
    Entries entries;
};

TEST(StringsFile, parsesEntriesCommentsEscapesAndUnicode) {
    const ParseCase cases[] = {
        {"empty", "", {}},
        {"onlyComments", "/* a\n * b */\n// c\n", {}},
        {"plain", R"("HELLO" = "Hei";)", {{"HELLO", "Hei"}}},
        {"spacingAndComments", "/* head */ \"A\" /* x */ =\n\t\"1\" // tail\n ; \"B\"=\"2\";",
         {{"A", "1"}, {"B", "2"}}},
        {"commentMarkersInsideStrings", R"("URL" = "http://x/*y*/";)", {{"URL", "http://x/*y*/"}}},
        {"escapes", R"("E" = "q\" b\\ n\n t\t r\r a\' z";)", {{"E", "q\" b\\ n\n t\t r\r a' z"}}},
        {"unicodeEscapes", R"("U" = "\u00e6\U00F8\u00e5 \u20AC";)", {{"U", "\u00e6\u00f8\u00e5 \u20ac"}}},
        {"surrogatePair", R"("P" = "\ud83d\udce6";)", {{"P", "\U0001F4E6"}}},
        {"literalUtf8", "\"N\" = \"Pakke p\u00e5 vei \U0001F69A\";", {{"N", "Pakke p\u00e5 vei \U0001F69A"}}},
        {"byteOrderMark", "\xEF\xBB\xBF\"K\" = \"v\";", {{"K", "v"}}},
        {"bareWords", "KEY_1 = value.2;", {{"KEY_1", "value.2"}}},
        {"valueOverManyLines", "\"M\" = \"a\nb\";", {{"M", "a\nb"}}},
        {"laterEntryWins", R"("D" = "1"; "D" = "2";)", {{"D", "2"}}},
        {"emptyKeyAndValue", R"("" = "";)", {{"", ""}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = StringsFile::parse(c.text);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.entries, c.entries);
    }
}

// Only the start of the message is compared, so its tail may change without breaking the test.
struct ErrorCase {
    const char* text;
    const char* errorStart;
};

TEST(StringsFile, malformedTextIsRefusedWithItsLine) {
    const ErrorCase cases[] = {
        {"\"A\" = \"1\"\n\"B\" = \"2\";", "line 2: expected \";\""},
        {"\"A\" = \"unterminated;\n", "line 1: unterminated string"},
        {"\n\"A\" \"1\";", "line 2: expected \"=\""},
        {"\"A\" = ;", "line 1: expected a string"},
        {"\"A\" = \"\\q\";", "line 1: unknown escape \\q"},
        {"\"A\" = \"\\u12\";", "line 1: \\u needs four hex digits"},
        {"\"A\" = \"\\ud83d\";", "line 1: unpaired surrogate"},
        {"\"A\" = \"\\udce6\";", "line 1: unpaired surrogate"},
        {"\"A\" = \"\\ud83d\\u0041\";", "line 1: unpaired surrogate"},
        {"\n\n/* never closed\n\"A\" = \"1\";", "line 3: unterminated comment"},
        {"\"A\" = \"1\"", "line 1: expected \";\" at the end of the text"},
        {"\"A\" =", "line 1: expected a string at the end of the text"},
        {"\"A\" = \"trailing backslash\\", "line 1: unterminated string"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto result = StringsFile::parse(c.text);
        EXPECT_FALSE(result.ok());
        // In the first case A and its value were read before the error, and even so they must not
        // be returned.
        EXPECT_TRUE(result.entries.empty());
        EXPECT_TRUE(result.error.starts_with(c.errorStart)) << result.error;
    }
}

TEST(StringsFile, shippedTablesParse) {
    const std::filesystem::path strings = std::filesystem::path(TRAKKO_RESOURCES_DIR) / "strings";
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(strings)) {
        // Other files may lie beside the tables and are passed over without being counted.
        if (entry.path().extension() != ".strings") continue;
        SCOPED_TRACE(entry.path().string());
        auto result = StringsFile::load(entry.path());
        EXPECT_TRUE(result.ok()) << result.error;
        ++tables;
    }
    // Without a minimum, a wrong or empty directory would pass with nothing parsed.
    EXPECT_GE(tables, 2);
}

}  // namespace
}  // namespace platform
