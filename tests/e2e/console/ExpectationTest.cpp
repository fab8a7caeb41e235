/*
 * Checks the small language that scripts use to test a dump, in two layers. A path is parsed and
 * then selects a value or nothing from a JSON document; an expectation joins a path, an operator
 * and a JSON operand, and its check returns nothing when it holds or the found value as text when
 * it fails. Parsing mistakes throw a script error, whereas a path that finds nothing is an
 * ordinary result. The tests share one constant document.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Expectation.h"
#include "JsonPath.h"
#include "ScriptError.h"

namespace {

using nlohmann::json;

// The stacks differ in length, one "right" is an object among nulls, one path occurs twice, and
// one key contains a space. The cases below depend on these details, so changing the document
// changes their expected values.
const json dump = json::parse(R"({
    "selectedTab": 0,
    "tabs": [{"title": "Sporing", "stack": [{"screen": "A", "title": "Mine pakker", "right": null},
                                             {"screen": "B", "title": "Pakke", "right": {"callbackEvent": "share"}}]},
             {"title": "Meny", "stack": [{"screen": "M", "title": "", "right": null}]}],
    "requests": [{"method": "POST", "path": "/id/api/cookie_tokens"},
                 {"method": "GET", "path": "/log", "query": {"content": "retry 0 of 1"}},
                 {"method": "POST", "path": "/id/api/cookie_tokens"}],
    "time": 1.5,
    "odd key": true
})");

TEST(JsonPathSelection, walksMembersElementsAndMaps) {
    const struct {
        const char* path;
        json expected;
    } cases[] = {
        {".", dump},
        {".selectedTab", 0},
        {".tabs[0].stack[1].right.callbackEvent", "share"},
        {".tabs[0].stack[-1].screen", "B"},
        {".tabs[*].title", json::array({"Sporing", "Meny"})},
        {".tabs[*].stack[*].screen", json::array({json::array({"A", "B"}), json::array({"M"})})},
        {".tabs[0].stack[*].right.callbackEvent", json::array({"share"})},
        {".tabs | length", 2},
        {".tabs[0].stack[0].title | length", 11},
        {".requests | count({\"path\": \"/id/api/cookie_tokens\"})", 2},
        {".\"odd key\"", true},
    };
    // An index of -1 counts from the end. Mapping twice keeps the nesting, giving
    // [["A","B"],["M"]], but an element where the rest of the path finds nothing is left out: the
    // null "right" disappears and only "share" remains. The length of "Mine pakker" is 11,
    // counting the space.
    for (const auto& c : cases) {
        const auto selected = sim::JsonPath::parse(c.path).select(dump);
        // Stops the test before an empty selection is dereferenced.
        ASSERT_TRUE(selected) << c.path;
        EXPECT_EQ(*selected, c.expected) << c.path;
    }
}

TEST(JsonPathSelection, missingMembersAndElementsSelectNothing) {
    for (const char* path : {".nothing", ".tabs[2]", ".tabs[-3]", ".selectedTab.member", ".tabs[0].stack[0].right.title",
                             ".selectedTab | length", ".time | count(1)"}) {
        // With two tabs, 2 and -3 are both just out of range. Length of a number and count on
        // something that is not an array also select nothing rather than throw.
        EXPECT_FALSE(sim::JsonPath::parse(path).select(dump)) << path;
    }
}

TEST(JsonPathSelection, malformedPathsAreScriptErrors) {
    for (const char* path : {"tabs", "", ".tabs[", ".tabs[x]", ".tabs[1.5]", "..x", ".tabs | keys", ".tabs | count(",
                             ".\"open"}) {
        // No document is involved: these fail while the path is parsed, so a mistyped script is
        // told apart from a value that is absent.
        EXPECT_THROW(sim::JsonPath::parse(path), sim::ScriptError) << path;
    }
}

TEST(ExpectationCheck, operatorsCompareAsDocumented) {
    const struct {
        const char* text;
        bool holds;
    } cases[] = {
        {".selectedTab = 0", true},
        {".selectedTab = 0.0", true},
        {".selectedTab = 1", false},
        {".selectedTab != 1", true},
        {".time >= 1.5", true},
        {".time > 1.5", false},
        {".time < 2", true},
        {".tabs[0].title <= 3", false},
        {".tabs[*].title = [\"Sporing\", \"Meny\"]", true},
        {".tabs[*].title = [\"Meny\", \"Sporing\"]", false},
        {".tabs[*].title contains \"Meny\"", true},
        {".tabs[*].title contains [\"Meny\", \"Sporing\"]", true},
        {".tabs[*].title contains \"Men\"", false},
        {".tabs[0].title contains \"Spor\"", true},
        {".requests contains {\"method\": \"GET\", \"query\": {\"content\": \"retry 0 of 1\"}}", true},
        {".requests contains {\"method\": \"GET\", \"path\": \"/id/api/cookie_tokens\"}", false},
        {".requests !contains {\"path\": \"/other\"}", true},
        {".requests mentions \"retry 0\"", true},
        {".requests !mentions \"retry 1\"", true},
        {".tabs[1].stack[0] = {\"screen\": \"M\", \"title\": \"\", \"right\": null}", true},
        {".tabs[1].stack[0] = {\"screen\": \"M\"}", false},
        // Nothing selected: only the negated operators hold.
        {".nothing = null", false},
        {".nothing != null", true},
        {".nothing contains 1", false},
        {".nothing !contains 1", true},
        {".nothing !mentions \"x\"", true},
        {".nothing >= 0", false},
    };
    for (const auto& c : cases) {
        // Equality is exact, down to the order of an array and the members of an object, though 0
        // equals 0.0. With "contains", an array needs whole elements, so "Men" is not found among
        // the titles, but a string needs only a part. An object matches when one element has all
        // the given members: a GET and the cookie_tokens path both occur, yet not in the same
        // request.
        const auto failure = sim::Expectation::parse(c.text).check(dump);
        EXPECT_EQ(!failure.has_value(), c.holds) << c.text << (failure ? " found " + *failure : "");
    }
}

TEST(ExpectationCheck, aFailureTellsWhatTheDumpHeld) {
    // The found value is written as JSON, so a string keeps its quotes. That sets it apart from
    // the bare word nothing, which means that the path selected no value.
    EXPECT_EQ(sim::Expectation::parse(".tabs[0].stack[0].screen = \"B\"").check(dump), "\"A\"");
    EXPECT_EQ(sim::Expectation::parse(".nothing = 1").check(dump), "nothing");
}

TEST(ExpectationCheck, malformedExpectationsAreScriptErrors) {
    // The operand must be JSON, and for "mentions" it must be a string, so the number 1 is refused
    // at parsing.
    for (const char* text : {"", ".badge", ".badge =", "= 1", ".badge = not-json", ".badge == 1", ".tabs mentions 1"}) {
        EXPECT_THROW(sim::Expectation::parse(text), sim::ScriptError) << text;
    }
}

}  // namespace
