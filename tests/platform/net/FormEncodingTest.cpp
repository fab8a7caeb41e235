/*
 * Checks how parameters become a form-encoded string. A JSON object is flattened into name and
 * value pairs, which are percent-encoded and joined with ampersands; ready-made pairs can be
 * encoded too. The parameters are ordered_json because the order of members is part of the result,
 * and plain nlohmann::json would sort them by name.
 */
#include "platform/net/FormEncoding.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using nlohmann::ordered_json;

TEST(FormEncoding, listsBecomeBracketedPairsInTheCallersOrder) {
    ordered_json parameters = {{"phoneNumber", {"+4711111111", "+4722222222"}}, {"packageId", "70712345"}};
    EXPECT_EQ(FormEncoding::encode(parameters),
              "phoneNumber%5B%5D=%2B4711111111&phoneNumber%5B%5D=%2B4722222222&packageId=70712345");
}

TEST(FormEncoding, bareNamesRepeatTheNameForEveryElement) {
    ordered_json parameters = {{"phoneNumber", {"1", "2"}}, {"email", {"a@b.no"}}, {"text", "Hei på deg"}, {"packageId", "X"}};
    EXPECT_EQ(FormEncoding::encode(parameters, FormEncoding::Lists::bareNames),
              "phoneNumber=1&phoneNumber=2&email=a%40b.no&text=Hei%20p%C3%A5%20deg&packageId=X");
}

TEST(FormEncoding, memberOrderIsKeptNotSorted) {
    ordered_json parameters = {{"push", "false"}, {"geo", 1}, {"deviceId", "abc"}, {"language", "nb"},
                               {"appType", "ravnor"}, {"deviceType", "ios"}};
    EXPECT_EQ(FormEncoding::encode(parameters),
              "push=false&geo=1&deviceId=abc&language=nb&appType=ravnor&deviceType=ios");
}

// Null leaves the bare name without an equals sign, 3.0 loses its fraction, and a nested member is
// named address[city] before escaping.
TEST(FormEncoding, scalarsNullAndNestedObjects) {
    ordered_json parameters = {{"int", -42}, {"unsigned", 7u}, {"whole", 3.0}, {"fraction", 0.1},
                               {"flag", true}, {"none", nullptr}, {"address", {{"city", "Oslo"}, {"zip", "0150"}}}};
    EXPECT_EQ(FormEncoding::encode(parameters),
              "int=-42&unsigned=7&whole=3&fraction=0.1&flag=true&none&address%5Bcity%5D=Oslo&address%5Bzip%5D=0150");
}

TEST(FormEncoding, valuesThatLookLikeSyntaxAreEscaped) {
    ordered_json parameters = {{"a&b", "c=d&e"}, {"plus", "1+1"}, {"percent", "100%"}};
    EXPECT_EQ(FormEncoding::encode(parameters), "a%26b=c%3Dd%26e&plus=1%2B1&percent=100%25");
}

TEST(FormEncoding, emptyListGivesNoPairAndNonObjectGivesNothing) {
    // An empty list vanishes altogether, with no "email=" left behind, so the receiver cannot tell
    // it from a missing parameter.
    EXPECT_EQ(FormEncoding::encode(ordered_json{{"email", ordered_json::array()}, {"id", "1"}}), "id=1");
    EXPECT_EQ(FormEncoding::encode(ordered_json(nullptr)), "");
    EXPECT_EQ(FormEncoding::encode(ordered_json::array({1, 2})), "");
}

// A repeated name stays two pairs in the given order. Here (null) is ordinary text, and its
// parentheses are escaped.
TEST(FormEncoding, orderedPairsEncodeAsGiven) {
    FormEncoding::Pairs pairs = {{"content", "DeviceToken: (null) build:12 x"}, {"content", "second"}};
    EXPECT_EQ(FormEncoding::encode(pairs), "content=DeviceToken%3A%20%28null%29%20build%3A12%20x&content=second");
}

TEST(FormEncoding, pairsExposeTheNamesBeforeEncoding) {
    ordered_json parameters = {{"email", {"a", "b"}}, {"none", nullptr}};
    // List brackets are already part of the name at this stage but not yet escaped, and null is
    // held as an empty value.
    const FormEncoding::Pairs expected = {{"email[]", "a"}, {"email[]", "b"}, {"none", ""}};
    EXPECT_EQ(FormEncoding::pairs(parameters), expected);
}

struct NumberCase {
    // Held as JSON so that the signed, unsigned or floating kind of the literal survives until
    // numberText looks at it.
    ordered_json number;
    const char* text;
};

class FormNumberText : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormNumberText, shortestDecimalForm) { EXPECT_EQ(FormEncoding::numberText(GetParam().number), GetParam().text); }

// 0.1 must not print as 0.10000000000000001. The last row is the largest unsigned 64-bit value:
// read as signed it would print -1, and as a double it would be rounded.
INSTANTIATE_TEST_SUITE_P(Numbers, FormNumberText,
                         ::testing::Values(NumberCase{1, "1"}, NumberCase{0, "0"}, NumberCase{1.0, "1"},
                                           NumberCase{-2.5, "-2.5"}, NumberCase{0.1, "0.1"},
                                           NumberCase{59.9139, "59.9139"}, NumberCase{1e21, "1e+21"},
                                           NumberCase{18446744073709551615u, "18446744073709551615"}));

}  // namespace
}  // namespace platform
