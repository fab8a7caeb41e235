/*
 * Exercises two pieces of the web layer without a page or a server: the parse of loosely typed
 * JSON into a route, and the test of an address against a list of patterns. The route tests
 * compare the fields after a single parse, while the intercept tests draw patterns, address and
 * expected answer from a table. No mutable state is shared, so the cases can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/InterceptURLPatterns.h"
#include "web/RVNRoutePayload.h"

namespace {

using nlohmann::json;

TEST(RVNRoutePayloadTest, readsEveryKeyOfARoute) {
    const auto route = RVNRoutePayload::fromJSON(
        {{"back", {"Hjem", "Sendinger"}},
         {"lastPage", true},
         {"actions", json::array({{{"action", "refresh"}, {"title", "Oppdater"}, {"callbackEvent", "refreshPackages"}}})},
         {"interceptUrls", {"https://a.example/x"}},
         {"title", "Sending"}});
    EXPECT_EQ(route.back, (std::vector<std::string>{"Hjem", "Sendinger"}));
    EXPECT_TRUE(route.lastPage);
    ASSERT_TRUE(route.actions);
    ASSERT_EQ(route.actions->size(), 1u);
    EXPECT_EQ((*route.actions)[0].action, "refresh");
    EXPECT_EQ((*route.actions)[0].title, "Oppdater");
    EXPECT_EQ((*route.actions)[0].callbackEvent, "refreshPackages");
    EXPECT_EQ(route.interceptUrls, std::vector<std::string>{"https://a.example/x"});
    EXPECT_EQ(route.title, "Sending");
}

TEST(RVNRoutePayloadTest, valuesOfTheWrongKindCountAsMissingButListElementsKeepTheDepth) {
    // The two lists treat a wrong element differently: back keeps an empty string in its place, so
    // {1, null, "Hjem"} still gives three entries, while interceptUrls drops the number and keeps
    // only "a".
    const auto route = RVNRoutePayload::fromJSON(
        {{"back", {1, nullptr, "Hjem"}}, {"lastPage", "true"}, {"actions", "x"}, {"interceptUrls", {"a", 1}}, {"title", 3}});
    EXPECT_EQ(route.back, (std::vector<std::string>{"", "", "Hjem"}));
    EXPECT_FALSE(route.lastPage);
    EXPECT_FALSE(route.actions);
    EXPECT_EQ(route.interceptUrls, std::vector<std::string>{"a"});
    EXPECT_FALSE(route.title);

    for (const json& payload : {json(nullptr), json::array(), json("route"), json::object()}) {
        const auto empty = RVNRoutePayload::fromJSON(payload);
        EXPECT_FALSE(empty.back || empty.actions || empty.interceptUrls || empty.title || empty.lastPage) << payload.dump();
    }
    // The number 1 is accepted as true, although the string "true" above is not.
    EXPECT_TRUE(RVNRoutePayload::fromJSON({{"lastPage", 1}}).lastPage);
}

struct InterceptCase {
    const char* name;
    std::vector<std::string> patterns;
    std::string address;
    bool expected;
};

class ContainsInterceptURLTest : public ::testing::TestWithParam<InterceptCase> {};

TEST_P(ContainsInterceptURLTest, matchesFromTheStartOfTheAddress) {
    EXPECT_EQ(containsInterceptURL(GetParam().patterns, GetParam().address), GetParam().expected);
}

// Serves both as pattern and as address. Read as a pattern, its dots stand for any character, so
// it still matches itself.
const std::string element = "https://sporing.ravnor.example/sende/betaling";

// A match must begin at the first character but may end anywhere, and letter case is ignored. A
// pattern that does not compile is passed over without ending the search: "[" followed by a valid
// pattern still gives true.
INSTANTIATE_TEST_SUITE_P(
    Patterns, ContainsInterceptURLTest,
    ::testing::Values(
        InterceptCase{"prefixWithPathAndQuery", {element}, element + "/steg2?id=1&x=y", true},
        InterceptCase{"otherLetterCase", {element}, "HTTPS://Sporing.Ravnor.EXAMPLE/Sende/Betaling", true},
        InterceptCase{"textInFront", {element}, "https://evil.example/?u=" + element, false},
        InterceptCase{"unbalancedBracket", {"https://a.example/(x"}, "https://a.example/(x", false},
        InterceptCase{"invalidFirstValidSecond", {"[", element}, element, true},
        InterceptCase{"emptyList", {}, element, false},
        InterceptCase{"laterElementMatches", {"https://other.example", "https://sporing"}, element, true},
        InterceptCase{"regularExpression", {"https://[a-z]+\\.ravnor\\.example/sende"}, element, true},
        InterceptCase{"backReferenceUnsupported", {"(a)\\1"}, "aa", false},
        InterceptCase{"catastrophicPatternStaysLinear", {"(a+)+$"}, std::string(100000, 'a') + "b", false},
        InterceptCase{"invalidUtf8Pattern", {"\xff\xfe"}, "\xff\xfe", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContainsInterceptURLHugeTest, aPatternTooLargeToCompileMatchesNothing) {
    std::string huge;
    // Thirty repeats of 1000 ask for exactly 30000 letters, the length of the address, so the
    // false result comes from the pattern's size and not from an address that is too short.
    for (int i = 0; i < 30; ++i) huge += "[a-z]{1000}";
    EXPECT_FALSE(containsInterceptURL({huge}, std::string(30000, 'a')));
    EXPECT_TRUE(containsInterceptURL({"[a-z]{1000}"}, std::string(30000, 'a')));
}

}  // namespace
