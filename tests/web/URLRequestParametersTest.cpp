/*
 * Checks how the query of a request's address becomes a map of decoded keys and values. One
 * parameterized test compares each row's result as an optional, so "no parameters at all"
 * (nullopt) stays distinct from a map that holds an empty value.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "web/URLRequestParameters.h"

namespace {

using Parameters = std::map<std::string, std::string>;

struct ParametersCase {
    const char* name;
    std::string url;
    std::optional<Parameters> expected;
};

class URLRequestParametersTest : public ::testing::TestWithParam<ParametersCase> {};

TEST_P(URLRequestParametersTest, parsesTheQuery) {
    EXPECT_EQ(rvn_parametersDictionary(platform::URLRequest::withURL(GetParam().url)), GetParam().expected);
}

// The query is split at & and = before escapes are replaced, so in the percent row %26 becomes a
// literal & inside the value instead of starting a new item. Text after a second = is dropped:
// a=b=c gives "b". A key without = is kept with an empty value, whereas an empty query gives
// nullopt.
INSTANTIATE_TEST_SUITE_P(
    Queries, URLRequestParametersTest,
    ::testing::Values(
        ParametersCase{"loginRedirect", "http://localhost/?code=Ab_12-x&state=3141592653",
                       Parameters{{"code", "Ab_12-x"}, {"state", "3141592653"}}},
        ParametersCase{"laterKeyWins", "http://localhost/?a=1&a=2", Parameters{{"a", "2"}}},
        ParametersCase{"noQuery", "http://localhost/loggedout", std::nullopt},
        ParametersCase{"emptyQuery", "http://localhost/?", std::nullopt},
        ParametersCase{"valueCutAtSecondEquals", "http://x.example/?a=b=c&d=e", Parameters{{"a", "b"}, {"d", "e"}}},
        ParametersCase{"percentEscapesReplaced", "http://x.example/?q%20x=%C3%B8l%26mat",
                       Parameters{{"q x", "\xC3\xB8l&mat"}}},
        ParametersCase{"plusStaysAPlus", "http://x.example/?q=a+b", Parameters{{"q", "a+b"}}},
        ParametersCase{"itemWithoutEqualsKeepsTheOthers", "http://x.example/?flag&a=1",
                       Parameters{{"flag", ""}, {"a", "1"}}},
        ParametersCase{"emptyItemsSkipped", "http://x.example/?&a=1&&", Parameters{{"a", "1"}}},
        ParametersCase{"fragmentIsNotPartOfTheQuery", "http://x.example/?a=1#b=2", Parameters{{"a", "1"}}},
        ParametersCase{"notAnAddress", "not an address?a=1", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
