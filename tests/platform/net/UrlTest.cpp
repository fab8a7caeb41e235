#include "platform/net/Url.h"

#include <gtest/gtest.h>

#include "platform/net/HttpSession.h"

namespace platform {
namespace {

TEST(UrlParse, readsEveryComponentOfAFullAddress) {
    auto url = Url::parse("https://user:secret@example.com:8443/a/b%20c?x=1&y=2#part");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->user(), "user");
    EXPECT_EQ(url->password(), "secret");
    EXPECT_EQ(url->host(), "example.com");
    EXPECT_EQ(url->port(), 8443);
    EXPECT_EQ(url->effectivePort(), 8443);
    EXPECT_EQ(url->path(), "/a/b%20c");
    EXPECT_EQ(url->query(), "x=1&y=2");
    EXPECT_EQ(url->fragment(), "part");
    EXPECT_EQ(url->string(), "https://user:secret@example.com:8443/a/b%20c?x=1&y=2#part");
}

TEST(UrlParse, addressWithoutPathOrPortGetsRootPathAndSchemePort) {
    auto url = Url::parse("http://localhost?code=abc&state=7");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->path(), "/");
    EXPECT_FALSE(url->port().has_value());
    EXPECT_EQ(url->effectivePort(), 80);
    EXPECT_EQ(url->query(), "code=abc&state=7");
    EXPECT_EQ(Url::parse("https://h.no")->effectivePort(), 443);
}

TEST(UrlParse, schemeIsLowerCasedAndDotSegmentsRemoved) {
    auto url = Url::parse("HTTP://example.com/a/./b/../c");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "http");
    EXPECT_EQ(url->path(), "/a/c");
}

TEST(UrlParse, ipv6HostKeepsItsBrackets) {
    auto url = Url::parse("http://[::1]:8080/x");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->host(), "[::1]");
    EXPECT_EQ(url->port(), 8080);
}

TEST(UrlParse, anAddressParsesAgainToItselfEvenWithAnEscapedNumericHost) {
    // libcurl reads an escaped host such as "%30" as "0" and only the next reading as 0.0.0.0.
    for (const char* text : {"hp:/%30", "http://%31%32%37.0.0.1:8080/a%2Fb", "http://%30/", "https://ex%41mple.com/"}) {
        SCOPED_TRACE(text);
        auto url = Url::parse(text);
        ASSERT_TRUE(url);
        EXPECT_EQ(Url::parse(url->string()), url);
    }
    EXPECT_EQ(Url::parse("http://%30/")->host(), "0.0.0.0");
    const auto resolved = Url::parse("http://example.com/a/")->resolved("hp:/%30");
    ASSERT_TRUE(resolved);
    EXPECT_EQ(Url::parse(resolved->string()), resolved);
}

class UrlRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(UrlRejects, textThatIsNoAbsoluteAddress) { EXPECT_FALSE(Url::parse(GetParam()).has_value()) << GetParam(); }

INSTANTIATE_TEST_SUITE_P(Garbage, UrlRejects,
                         ::testing::Values("", "garbage", "example.com/x", "/relative/path", "push/register.json",
                                           "http://", "http://a b.com/", "http://x.com/a b", "http://x.com:99999/",
                                           "about:blank", "://x.com"));

struct Resolution {
    const char* base;
    const char* reference;
    const char* expected;
};

class UrlResolves : public ::testing::TestWithParam<Resolution> {};

TEST_P(UrlResolves, referenceAgainstBase) {
    const auto& [base, reference, expected] = GetParam();
    auto resolved = Url::parse(base)->resolved(reference);
    ASSERT_TRUE(resolved) << base << " + " << reference;
    EXPECT_EQ(resolved->string(), expected) << base << " + " << reference;
}

INSTANTIATE_TEST_SUITE_P(
    Rfc3986, UrlResolves,
    ::testing::Values(
        Resolution{"http://h.com/api/receive/", "push/register.json", "http://h.com/api/receive/push/register.json"},
        Resolution{"http://h.com/api/receive/", "/api/receive/share/check/v1.json",
                   "http://h.com/api/receive/share/check/v1.json"},
        Resolution{"http://h.com/api/receive", "push/register.json", "http://h.com/api/push/register.json"},
        Resolution{"http://h.com/a/b", "../c", "http://h.com/c"},
        Resolution{"http://h.com/a/b", "./c/./d/../e", "http://h.com/a/c/e"},
        Resolution{"http://h.com/a/b", "?x=1", "http://h.com/a/b?x=1"},
        Resolution{"http://h.com/a/b", "?q=1#frag", "http://h.com/a/b?q=1#frag"},
        Resolution{"http://h.com/a/b?y=2#z", "#f", "http://h.com/a/b?y=2#f"},
        Resolution{"http://h.com/a/b?y=2#z", "", "http://h.com/a/b?y=2"},
        Resolution{"http://h.com/a/b", "https://other.org/y", "https://other.org/y"},
        Resolution{"https://h.com/a/b", "//other.org/y", "https://other.org/y"}));

class BaseAddressRule : public ::testing::TestWithParam<Resolution> {};

TEST_P(BaseAddressRule, baseWithPathGetsSlashSoRelativePathsStayBelowIt) {
    const auto& [base, reference, expected] = GetParam();
    auto normalised = HttpSession::normalisedBase(base);
    ASSERT_TRUE(normalised);
    auto resolved = normalised->resolved(reference);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->string(), expected) << base << " + " << reference;
}

INSTANTIATE_TEST_SUITE_P(
    HttpClient, BaseAddressRule,
    ::testing::Values(
        Resolution{"http://h.com/api/receive", "push/register.json", "http://h.com/api/receive/push/register.json"},
        Resolution{"http://h.com/api/receive/", "push/register.json", "http://h.com/api/receive/push/register.json"},
        Resolution{"http://h.com/trakko/api/receive", "push/register.json",
                   "http://h.com/trakko/api/receive/push/register.json"},
        Resolution{"http://h.com/trakko/api/receive", "/api/receive/share/check/v1.json",
                   "http://h.com/api/receive/share/check/v1.json"},
        Resolution{"http://h.com", "api/oauth/accesstoken", "http://h.com/api/oauth/accesstoken"},
        Resolution{"http://h.com/mobile/logger", "iOS/tablet/trakko/log.html",
                   "http://h.com/mobile/logger/iOS/tablet/trakko/log.html"}));

TEST(UrlQuery, itemsAreDecodedInOrderAndPlusStaysAPlus) {
    auto url = Url::parse("http://localhost/?code=a%2Fb&state=12&flag&empty=&sum=1+1");
    ASSERT_TRUE(url);
    const Url::QueryItems expected = {{"code", "a/b"}, {"state", "12"}, {"flag", ""}, {"empty", ""}, {"sum", "1+1"}};
    EXPECT_EQ(url->queryItems(), expected);
}

TEST(UrlQuery, withQueryItemsEncodesAndReadsBack) {
    const Url::QueryItems items = {{"q", "a b&c=d"}, {"name", "blåbær"}, {"q", "second"}};
    auto url = Url::parse("http://h.com/search?old=1#top")->withQueryItems(items);
    EXPECT_EQ(url.query(), "q=a%20b%26c%3Dd&name=bl%C3%A5b%C3%A6r&q=second");
    EXPECT_EQ(url.queryItems(), items);
    EXPECT_EQ(url.fragment(), "top");
}

TEST(UrlQuery, appendingQueryJoinsWithAmpersandOrStartsTheQuery) {
    EXPECT_EQ(Url::parse("http://h.com/p?a=1")->appendingQuery("b=2").string(), "http://h.com/p?a=1&b=2");
    EXPECT_EQ(Url::parse("http://h.com/p")->appendingQuery("b=2").string(), "http://h.com/p?b=2");
    EXPECT_EQ(Url::parse("http://h.com/p?a=1")->appendingQuery("").string(), "http://h.com/p?a=1");
}

TEST(UrlQuery, removingTheQueryAndFragment) {
    auto url = *Url::parse("http://h.com/p?a=1#f");
    EXPECT_EQ(url.withQuery("").string(), "http://h.com/p#f");
    EXPECT_EQ(url.withoutFragment().string(), "http://h.com/p?a=1");
}

struct Encoding {
    const char* text;
    const char* encoded;
};

class PathSegmentEncoding : public ::testing::TestWithParam<Encoding> {};

TEST_P(PathSegmentEncoding, escapesWhatCouldChangeThePath) {
    EXPECT_EQ(Url::encodePathSegment(GetParam().text), GetParam().encoded);
    EXPECT_EQ(Url::percentDecode(GetParam().encoded), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Segments, PathSegmentEncoding,
                         ::testing::Values(Encoding{"a/b?c#d%e", "a%2Fb%3Fc%23d%25e"},
                                           Encoding{"blåbær", "bl%C3%A5b%C3%A6r"},
                                           Encoding{"..", ".."},
                                           Encoding{"key:1@x+y", "key:1@x+y"},
                                           Encoding{"two words", "two%20words"},
                                           Encoding{"", ""}));

TEST(PathSegmentEncoding, encodedSegmentStaysOneSegmentBelowTheBase) {
    auto base = *HttpSession::normalisedBase("http://h.com/api/receive");
    auto resolved = base.resolved(Url::encodePathSegment("../../admin?x=1#y") + ".json");
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->path(), "/api/receive/..%2F..%2Fadmin%3Fx=1%23y.json");
    EXPECT_TRUE(resolved->query().empty());
    EXPECT_TRUE(resolved->fragment().empty());
}

class FormComponentEncoding : public ::testing::TestWithParam<Encoding> {};

TEST_P(FormComponentEncoding, leavesOnlyUnreservedCharacters) {
    EXPECT_EQ(Url::encodeFormComponent(GetParam().text), GetParam().encoded);
    EXPECT_EQ(Url::percentDecode(GetParam().encoded, true), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, FormComponentEncoding,
                         ::testing::Values(Encoding{"a b&c=d+e/f?", "a%20b%26c%3Dd%2Be%2Ff%3F"},
                                           Encoding{"phoneNumber[]", "phoneNumber%5B%5D"},
                                           Encoding{"+4712345678", "%2B4712345678"},
                                           Encoding{"Ærlig-_.~", "%C3%86rlig-_.~"}));

TEST(PercentDecode, plusBecomesSpaceOnlyWhenAskedAndBrokenEscapesStay) {
    EXPECT_EQ(Url::percentDecode("a+b%20c"), "a+b c");
    EXPECT_EQ(Url::percentDecode("a+b%20c", true), "a b c");
    EXPECT_EQ(Url::percentDecode("100%zz%4"), "100%zz%4");
    EXPECT_EQ(Url::percentDecode("%2B"), "+");
}

}  // namespace
}  // namespace platform
