/*
 * Checks the text layer of the script language, from raw input to words. A reader yields numbered
 * lines, classification tells commands from comments and expectations, splitting cuts a command
 * into words, and variables are filled in through a lookup supplied by the caller. Malformed text
 * is reported by throwing ScriptError.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ScriptError.h"
#include "ScriptReader.h"
#include "Tokenizer.h"
#include "Variables.h"

namespace {

using Words = std::vector<std::string>;

struct SplitCase {
    const char* line;
    Words words;
};

// Words keep their quotes and backslashes, so JSON can be parsed from them later. A # opens a
// comment only at the start of a word and outside quotes: "/a/b#fragment" and "A # B" survive,
// while "settle # ..." ends after "settle".
TEST(ScriptGrammar, wordsKeepJsonAndUrlsWhole) {
    const SplitCase cases[] = {
        {"  tab   2 ", {"tab", "2"}},
        {"page route {\"back\": [\"Mine pakker\", \"Søk\"], \"title\": \"A # B\"}",
         {"page", "route", "{\"back\": [\"Mine pakker\", \"Søk\"], \"title\": \"A # B\"}"}},
        {"launch push={\"aps\": {\"alert\": \"Hei\"}} location", {"launch", "push={\"aps\": {\"alert\": \"Hei\"}}", "location"}},
        {"page x \"a \\\" b\"", {"page", "x", "\"a \\\" b\""}},
        {"link /a/b#fragment external", {"link", "/a/b#fragment", "external"}},
        {"settle # the rest is a comment {", {"settle"}},
        {"# only a comment", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(sim::splitWords(c.line), c.words) << c.line;
}

TEST(ScriptGrammar, unbalancedJsonIsAnError) {
    // In the last line the closing brace is inside a string, so it does not balance the opening
    // one.
    for (const char* line : {"page route {\"a\": 1", "page route ]", "page x \"open", "page x {\"a\": \"}\""}) {
        EXPECT_THROW(sim::splitWords(line), sim::ScriptError) << line;
    }
}

TEST(ScriptGrammar, linesAreCommandsCommentsOrExpectations) {
    EXPECT_EQ(sim::classify("dump").kind, sim::LineKind::Kind::command);
    EXPECT_EQ(sim::classify("   ").kind, sim::LineKind::Kind::nothing);
    EXPECT_EQ(sim::classify("# expected: not a directive").kind, sim::LineKind::Kind::nothing);
    // Spaces around the # are allowed, but the colon must follow "expect" directly, which is why
    // "# expected:" above is a plain comment. The text after the colon keeps its leading space.
    const auto expectation = sim::classify("  #  expect: .badge = 0");
    EXPECT_EQ(expectation.kind, sim::LineKind::Kind::expectation);
    EXPECT_EQ(expectation.expectation, " .badge = 0");
}

TEST(ScriptGrammar, readerNumbersLinesAndDropsCarriageReturns) {
    std::istringstream input("launch\r\n\ndump");
    sim::ScriptReader reader(input, "test.sim");
    auto first = reader.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "launch");
    EXPECT_EQ(first->where(), "test.sim:1");
    EXPECT_EQ(reader.next()->text, "");
    EXPECT_EQ(reader.next()->where(), "test.sim:3");
    EXPECT_FALSE(reader.next());
}

TEST(ScriptGrammar, variablesExpandFromTheLookup) {
    const auto lookup = [](const std::string& name) -> std::optional<std::string> {
        if (name == "trakkoURL") return "http://127.0.0.1:1/sporing";
        return std::nullopt;
    };
    EXPECT_EQ(sim::expandVariables("${trakkoURL}/receive.html and ${trakkoURL}", lookup),
              "http://127.0.0.1:1/sporing/receive.html and http://127.0.0.1:1/sporing");
    // A $ without a brace right after it is ordinary text, and so are braces on their own.
    EXPECT_EQ(sim::expandVariables("no variables $ here {}", lookup), "no variables $ here {}");
    EXPECT_THROW(sim::expandVariables("${unknown}", lookup), sim::ScriptError);
    EXPECT_THROW(sim::expandVariables("${trakkoURL", lookup), sim::ScriptError);
}

}  // namespace
