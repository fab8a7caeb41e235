/*
 * Checks how a Set-Cookie header turns into a cookie and when a cookie applies to a request. The
 * parsing tests send one header and one request address through the local parse helper against a
 * fixed time, so expiry times can be compared exactly. Two parameterized suites hold the tables:
 * headers that must give no cookie, and date texts with the instant they must yield. The last
 * tests call the path and domain rules directly, without building a cookie.
 */
#include "platform/net/Cookie.h"

#include <gtest/gtest.h>

#include "platform/net/CookieDate.h"

namespace platform {
namespace {

using namespace std::chrono;

// Fixed at 2027-01-15 08:00 UTC, so that an Expires of 09:00 that day and a Max-Age of 3600 both
// have to come out as now + 1 h.
const Cookie::TimePoint now = sys_days{year{2027} / January / 15} + hours{8};

// The default address has the path /api/login/form, which is why the tests below expect /api/login
// as the default path. The parsed address is dereferenced without a check, so a test must pass one
// that Url::parse accepts.
std::optional<Cookie> parse(const char* header, const char* url = "https://id.ravnor.no/api/login/form") {
    return Cookie::fromSetCookie(header, *Url::parse(url), now);
}

TEST(CookieParse, withoutDomainIsHostOnlyWithTheDefaultPath) {
    auto cookie = parse("_ravnorid_session=abc123");
    ASSERT_TRUE(cookie);
    EXPECT_EQ(cookie->name, "_ravnorid_session");
    EXPECT_EQ(cookie->value, "abc123");
    EXPECT_EQ(cookie->domain, "id.ravnor.no");
    EXPECT_TRUE(cookie->hostOnly);
    EXPECT_EQ(cookie->path, "/api/login");
    EXPECT_TRUE(cookie->isSession());
    EXPECT_FALSE(cookie->secure);
    EXPECT_FALSE(cookie->httpOnly);
    EXPECT_EQ(cookie->created, now);
}

// The host is id.ravnor.no, so the parent domain ravnor.no is allowed. Naming it clears hostOnly,
// even though the header wrote it with a dot and capitals.
TEST(CookieParse, domainLosesItsLeadingDotAndCaseAndCoversSubdomains) {
    auto cookie = parse("sid=1; Domain=.RAVNOR.no; Path=/");
    ASSERT_TRUE(cookie);
    EXPECT_EQ(cookie->domain, "ravnor.no");
    EXPECT_FALSE(cookie->hostOnly);
    EXPECT_EQ(cookie->path, "/");
}

TEST(CookieParse, attributesAreReadWithoutRegardToCaseAndKept) {
    auto cookie = parse("  sid = \"quoted value\" ; secure; HTTPONLY; SameSite=Lax; path=/api");
    ASSERT_TRUE(cookie);
    EXPECT_EQ(cookie->name, "sid");
    // Blanks around the name and value are trimmed, but the quotes belong to the value and stay,
    // as does the space between them.
    EXPECT_EQ(cookie->value, "\"quoted value\"");
    EXPECT_TRUE(cookie->secure);
    EXPECT_TRUE(cookie->httpOnly);
    EXPECT_EQ(cookie->sameSite, "Lax");
    EXPECT_EQ(cookie->path, "/api");
}

TEST(CookieParse, pathThatDoesNotStartWithSlashFallsBackToTheDefaultPath) {
    EXPECT_EQ(parse("a=1; Path=relative")->path, "/api/login");
    EXPECT_EQ(parse("a=1; Path=")->path, "/api/login");
    // The last Path decides even when it is unusable: "bad" replaces /x and then leads to the
    // default path, not back to /x.
    EXPECT_EQ(parse("a=1; Path=/x; Path=bad")->path, "/api/login");
}

TEST(CookieParse, maxAgeWinsOverExpiresAndNonPositiveMaxAgeExpiresAtOnce) {
    // The Expires date lies years before now, so if it won in either order the cookie would
    // already be expired.
    EXPECT_EQ(parse("a=1; Max-Age=3600; Expires=Wed, 21 Oct 2015 07:28:00 GMT")->expires, now + hours{1});
    EXPECT_EQ(parse("a=1; Expires=Wed, 21 Oct 2015 07:28:00 GMT; Max-Age=3600")->expires, now + hours{1});
    EXPECT_TRUE(parse("a=1; Max-Age=0")->isExpired(now));
    EXPECT_TRUE(parse("a=1; Max-Age=-5")->isExpired(now));
    // One trailing letter voids the whole attribute. It is not read as 12 seconds, so the cookie
    // is left without an expiry.
    EXPECT_TRUE(parse("a=1; Max-Age=12a")->isSession());
    EXPECT_EQ(parse("a=1; Expires=Fri, 15 Jan 2027 09:00:00 GMT")->expires, now + hours{1});
    EXPECT_TRUE(parse("a=1; Expires=someday")->isSession());
}

TEST(CookieParse, hugeMaxAgeIsHeldToTheLatestDate) {
    // The number does not fit in 64 bits, so it has to be clamped; wrapping round could give a
    // time in the past.
    EXPECT_EQ(parse("a=1; Max-Age=99999999999999999999999")->expires, CookieDate::latest());
}

class CookieIgnored : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(CookieIgnored, setCookieThatMustNotBeStored) {
    const auto& [header, url] = GetParam();
    EXPECT_FALSE(parse(header, url).has_value()) << header << " from " << url;
}

// The rows cover a missing equals sign, an empty name, domains that are foreign, siblings or below
// the host, a single label, part of an IP address, and control characters. The literal with \x01
// is split in two because a following c would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Rfc6265, CookieIgnored,
    ::testing::Values(std::pair{"noequals", "https://id.ravnor.no/"},
                      std::pair{"=value", "https://id.ravnor.no/"},
                      std::pair{"a=1; Domain=example.com", "https://id.ravnor.no/"},
                      std::pair{"a=1; Domain=other.ravnor.no", "https://id.ravnor.no/"},
                      std::pair{"a=1; Domain=www.id.ravnor.no", "https://id.ravnor.no/"},
                      std::pair{"a=1; Domain=no", "https://id.ravnor.no/"},
                      std::pair{"a=1; Domain=0.0.1", "http://127.0.0.1:8080/"},
                      std::pair{"a=1; Domain=ravnor.no", "http://127.0.0.1:8080/"},
                      std::pair{"a=b\x01""c", "https://id.ravnor.no/"},
                      std::pair{"a=b\rSet-Cookie: c=d", "https://id.ravnor.no/"}));

TEST(CookieParse, ipAddressHostAcceptsOnlyItselfAsDomain) {
    auto cookie = parse("a=1; Domain=127.0.0.1", "http://127.0.0.1:8080/x");
    ASSERT_TRUE(cookie);
    EXPECT_EQ(cookie->domain, "127.0.0.1");
}

// A single label is refused for id.ravnor.no in the table above, but here it equals the host. The
// cookie is kept as if no Domain had been given.
TEST(CookieParse, singleLabelDomainEqualToTheHostBecomesHostOnly) {
    auto cookie = parse("a=1; Domain=localhost", "http://localhost/");
    ASSERT_TRUE(cookie);
    EXPECT_EQ(cookie->domain, "localhost");
    EXPECT_TRUE(cookie->hostOnly);
}

struct DateCase {
    const char* text;
    // Empty when the text must be refused. The epoch is a real result and differs from empty.
    std::optional<Cookie::TimePoint> expected;
};

class CookieDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(CookieDates, lenientServerDates) { EXPECT_EQ(CookieDate::parse(GetParam().text), GetParam().expected) << GetParam().text; }

// Two-digit years land in different centuries: 94 gives 1994 and 30 gives 2030. 30 February must
// be refused, not rolled over into March, and a date without a time of day is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Rfc6265, CookieDates,
    ::testing::Values(
        DateCase{"Wed, 21 Oct 2015 07:28:00 GMT", sys_days{year{2015} / October / 21} + hours{7} + minutes{28}},
        DateCase{"Sunday, 06-Nov-94 08:49:37 GMT", sys_days{year{1994} / November / 6} + hours{8} + minutes{49} + seconds{37}},
        DateCase{"Sun Nov  6 08:49:37 1994", sys_days{year{1994} / November / 6} + hours{8} + minutes{49} + seconds{37}},
        DateCase{"Thu, 01-Jan-2037 00:00:00 GMT", sys_days{year{2037} / January / 1}},
        DateCase{"Tue, 05 Feb 30 10:00:00 GMT", sys_days{year{2030} / February / 5} + hours{10}},
        DateCase{"Fri, 31 Dec 9999 23:59:59 GMT", CookieDate::latest()},
        DateCase{"Thu, 01 Jan 1970 00:00:00 GMT", Cookie::TimePoint{}},
        DateCase{"Sun, 30 Feb 2020 10:00:00 GMT", std::nullopt},
        DateCase{"Mon, 10 Jan 2022 25:00:00 GMT", std::nullopt},
        DateCase{"Mon, 10 Jan 1500 10:00:00 GMT", std::nullopt},
        DateCase{"10 Jan 2022", std::nullopt},
        DateCase{"not a date", std::nullopt},
        DateCase{"", std::nullopt}));

TEST(CookieRules, defaultPathIsTheRequestPathUpToItsLastSlash) {
    EXPECT_EQ(Cookie::defaultPath(""), "/");
    EXPECT_EQ(Cookie::defaultPath("/"), "/");
    EXPECT_EQ(Cookie::defaultPath("/login"), "/");
    EXPECT_EQ(Cookie::defaultPath("/api/login"), "/api");
    // With a trailing slash the cut falls at the very end, so /api/login/ keeps its last segment
    // while /api/login loses it.
    EXPECT_EQ(Cookie::defaultPath("/api/login/"), "/api/login");
}

// The request path comes first, the cookie path second. /apix begins with /api, but the next
// character is not a slash, so a plain prefix test would be wrong.
TEST(CookieRules, pathMatchNeedsASlashBoundary) {
    EXPECT_TRUE(Cookie::pathMatches("/api", "/api"));
    EXPECT_TRUE(Cookie::pathMatches("/api/x", "/api"));
    EXPECT_TRUE(Cookie::pathMatches("/api/x", "/api/"));
    EXPECT_TRUE(Cookie::pathMatches("/anything", "/"));
    EXPECT_FALSE(Cookie::pathMatches("/apix", "/api"));
    EXPECT_FALSE(Cookie::pathMatches("/api", "/api/"));
    EXPECT_FALSE(Cookie::pathMatches("/", "/api"));
}

TEST(CookieRules, domainMatchNeedsADotBoundaryAndNoIpSuffixes) {
    EXPECT_TRUE(Cookie::domainMatches("ravnor.no", "ravnor.no"));
    EXPECT_TRUE(Cookie::domainMatches("www.ravnor.no", "ravnor.no"));
    EXPECT_FALSE(Cookie::domainMatches("evilravnor.no", "ravnor.no"));
    EXPECT_FALSE(Cookie::domainMatches("ravnor.no", "www.ravnor.no"));
    EXPECT_TRUE(Cookie::domainMatches("127.0.0.1", "127.0.0.1"));
    EXPECT_FALSE(Cookie::domainMatches("127.0.0.1", "0.0.1"));
}

}  // namespace
}  // namespace platform
