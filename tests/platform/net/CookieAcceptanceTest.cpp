/*
 * Checks which cookies a store accepts and which it drops when it is full. The first half is table
 * driven: each case feeds responses to a fresh store in order and compares the complete contents,
 * written as text, with the expected list. The second half fills a store to its per-site or total
 * limit, adds more, and looks at which cookies remain. Time comes from a virtual clock, so cookies
 * expire only when a test moves it.
 */
#include "platform/net/CookieStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// One response's Set-Cookie values and the address it came from.
struct Response {
    // Has to be a valid URL, since the parse result is dereferenced unchecked. Its scheme, host
    // and path decide what the headers may set and which defaults they get.
    const char* url;
    std::vector<std::string> setCookie;
};

// Responses stored in order, and the store they leave, each cookie written as
// "name=value domain path" with " host-only" and " secure" when they hold.
struct AcceptanceCase {
    // Becomes the test's name suffix, so it must be unique within the table and limited to
    // letters, digits and underscores.
    const char* name;
    std::vector<Response> responses;
    // Compared as a whole and in the store's order, so a refused cookie shows up by its absence
    // and a surplus one fails the case.
    std::vector<std::string> expected;
};

// Leaves out expiry and HttpOnly, so a case in this table cannot detect a change in those.
std::string describe(const Cookie& cookie) {
    std::string text = cookie.name + "=" + cookie.value + " " + cookie.domain + " " + cookie.path;
    if (cookie.hostOnly) text += " host-only";
    if (cookie.secure) text += " secure";
    return text;
}

class CookieAcceptance : public ::testing::TestWithParam<AcceptanceCase> {};

TEST_P(CookieAcceptance, storeAfterTheResponses) {
    VirtualClock clock;
    CookieStore store(clock);
    for (const auto& response : GetParam().responses) store.storeSetCookie(response.setCookie, *Url::parse(response.url));
    std::vector<std::string> described;
    for (const auto& cookie : store.allCookies()) described.push_back(describe(cookie));
    EXPECT_EQ(described, GetParam().expected);
}

// Exactly 100 bytes, for the size case: 100 + 3996 = 4096 is kept, while "edge" with 4 + 4093 =
// 4097 is refused. The equals sign is not counted, or the first would be over the limit as well.
const std::string longName(100, 'n');

// Without a usable Path the default is the request path up to its last slash: /api/login/form
// gives /api/login, and /api/x gives /api, which is also why __Host-c fails its root path rule. A
// plain http cookie is refused when a secure one of that name covers its path, so /api is blocked
// under /, but / is allowed beside /api. Prefixes are matched without regard to case. The literal
// "a=b\x01" "c" is split because c would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Rfc6265bis, CookieAcceptance,
    ::testing::Values(
        // Cases the store has always handled.
        AcceptanceCase{"hostOnlyWithDefaultPath",
                       {{"https://id.ravnor.no/api/login/form", {"_ravnorid_session=abc"}}},
                       {"_ravnorid_session=abc id.ravnor.no /api/login host-only"}},
        AcceptanceCase{"domainCoversTheParent",
                       {{"https://id.ravnor.no/", {"sid=1; Domain=.RAVNOR.no; Path=/"}}},
                       {"sid=1 ravnor.no /"}},
        AcceptanceCase{"malformedAndForeignAreIgnored",
                       {{"https://id.ravnor.no/",
                         {"noequals", "=value", "a=1; Domain=example.com", "a=2; Domain=other.ravnor.no",
                          "a=3; Domain=www.id.ravnor.no", "a=4; Domain=no", "a=b\x01" "c", "ok=1; Path=/"}}},
                       {"ok=1 id.ravnor.no / host-only"}},
        AcceptanceCase{"ipHostTakesOnlyItself",
                       {{"http://127.0.0.1:8080/x", {"a=1; Domain=127.0.0.1", "b=1; Domain=0.0.1", "c=1; Path=/"}}},
                       {"a=1 127.0.0.1 /", "c=1 127.0.0.1 / host-only"}},
        AcceptanceCase{"singleLabelHostTakesItself",
                       {{"http://localhost/", {"a=1; Domain=localhost"}}},
                       {"a=1 localhost / host-only"}},
        AcceptanceCase{"expiredCookieRemovesTheOneItNames",
                       {{"https://id.ravnor.no/", {"a=1; Path=/", "b=2; Path=/"}},
                        {"https://id.ravnor.no/", {"a=gone; Path=/; Max-Age=0"}}},
                       {"b=2 id.ravnor.no / host-only"}},
        AcceptanceCase{"secureOverHttpsIsKept",
                       {{"https://id.ravnor.no/", {"s=1; Path=/; Secure"}}},
                       {"s=1 id.ravnor.no / host-only secure"}},
        // Public suffixes, from the public suffix list.
        AcceptanceCase{"publicSuffixDomainIsRefused",
                       {{"https://www.example.co.uk/", {"a=1; Domain=co.uk", "b=1; Domain=example.co.uk"}},
                        {"https://foo.github.io/", {"c=1; Domain=github.io", "d=1; Domain=foo.github.io"}}},
                       {"b=1 example.co.uk /", "d=1 foo.github.io /"}},
        AcceptanceCase{"publicSuffixThatIsTheHostIsHostOnly",
                       {{"https://github.io/", {"a=1; Domain=github.io; Path=/"}}},
                       {"a=1 github.io / host-only"}},
        // Secure.
        AcceptanceCase{"secureOverHttpIsRefused",
                       {{"http://id.ravnor.no/", {"s=1; Path=/; Secure", "p=1; Path=/"}}},
                       {"p=1 id.ravnor.no / host-only"}},
        AcceptanceCase{"httpCannotOverwriteOrShadowASecureCookie",
                       {{"https://id.ravnor.no/", {"s=secure; Path=/; Domain=ravnor.no; Secure"}},
                        {"http://id.ravnor.no/", {"s=plain; Path=/", "s=deeper; Path=/api", "t=1; Path=/"}}},
                       {"s=secure ravnor.no / secure", "t=1 id.ravnor.no / host-only"}},
        AcceptanceCase{"httpMaySetTheNameWhereTheSecureCookieDoesNotReach",
                       {{"https://id.ravnor.no/api", {"s=secure; Path=/api; Secure"}},
                        {"http://id.ravnor.no/", {"s=plain; Path=/"}}},
                       {"s=secure id.ravnor.no /api host-only secure", "s=plain id.ravnor.no / host-only"}},
        AcceptanceCase{"httpsMayReplaceASecureCookie",
                       {{"https://id.ravnor.no/", {"s=1; Path=/; Secure"}},
                        {"https://id.ravnor.no/", {"s=2; Path=/"}}},
                       {"s=2 id.ravnor.no / host-only"}},
        // Name prefixes.
        AcceptanceCase{"securePrefixNeedsSecureOverHttps",
                       {{"https://id.ravnor.no/", {"__Secure-a=1; Path=/; Secure", "__Secure-b=1; Path=/",
                                                   "__secure-c=1; Path=/"}},
                        {"http://id.ravnor.no/", {"__Secure-d=1; Path=/; Secure"}}},
                       {"__Secure-a=1 id.ravnor.no / host-only secure"}},
        AcceptanceCase{"hostPrefixNeedsSecureHostOnlyAndRootPath",
                       {{"https://id.ravnor.no/api/x",
                         {"__Host-a=1; Secure; Path=/", "__Host-b=1; Secure; Path=/; Domain=id.ravnor.no",
                          "__Host-c=1; Secure", "__Host-d=1; Path=/", "__Host-e=1; Secure; Path=/api",
                          "__HOST-f=1; Path=/"}},
                        {"http://id.ravnor.no/", {"__Host-g=1; Secure; Path=/"}}},
                       {"__Host-a=1 id.ravnor.no / host-only secure"}},
        // Sizes.
        AcceptanceCase{"nameAndValueOver4096BytesAreRefused",
                       {{"https://id.ravnor.no/",
                         {longName + "=" + std::string(4096 - longName.size(), 'v') + "; Path=/",
                          "big=" + std::string(5000, 'v') + "; Path=/",
                          "edge=" + std::string(4093, 'v') + "; Path=/"}}},
                       {longName + "=" + std::string(3996, 'v') + " id.ravnor.no / host-only"}},
        AcceptanceCase{"attributeValueOver1024BytesIsIgnored",
                       {{"https://id.ravnor.no/api/x", {"a=1; Path=/" + std::string(1100, 'p')}}},
                       {"a=1 id.ravnor.no /api host-only"}}),
    [](const ::testing::TestParamInfo<AcceptanceCase>& info) { return std::string(info.param.name); });

// The store works on this clock, so the clock is declared first and setNow() ages the cookies
// already stored.
struct CookieLimitsTest : ::testing::Test {
    VirtualClock clock;
    CookieStore store{clock};

    // Stores one header per call, so the order of calls is the order of age even while the clock
    // stands still.
    void set(const std::string& url, const std::string& header) { store.storeSetCookie({header}, *Url::parse(url)); }
    // Names come in the order they would be sent. As the cookies in these tests all use Path=/,
    // the oldest is at the front and the newest at the back.
    std::vector<std::string> namesFor(const char* url) {
        std::vector<std::string> names;
        for (const auto& cookie : store.cookiesFor(*Url::parse(url))) names.push_back(cookie.name);
        return names;
    }
};

TEST_F(CookieLimitsTest, aSiteKeepsItsNewestCookiesAcrossItsSubdomains) {
    // Fills the site exactly to its limit, alternating between two hosts. All these cookies belong
    // to ravnor.no, and the host-only one added later by id.ravnor.no counts towards the same
    // site, so it pushes one out. The cookie from other.example does not count here.
    for (std::size_t i = 0; i < CookieStore::maxPerSite; ++i) {
        set(i % 2 ? "https://www.ravnor.no/" : "https://id.ravnor.no/", "c" + std::to_string(i) + "=1; Path=/; Domain=ravnor.no");
    }
    set("https://other.example/", "elsewhere=1; Path=/");
    set("https://id.ravnor.no/", "newest=1; Path=/");
    const auto names = namesFor("https://id.ravnor.no/");
    ASSERT_EQ(names.size(), CookieStore::maxPerSite);
    EXPECT_EQ(names.front(), "c1");  // c0, the oldest, went
    EXPECT_EQ(names.back(), "newest");
    EXPECT_EQ(namesFor("https://other.example/"), std::vector<std::string>{"elsewhere"});
}

TEST_F(CookieLimitsTest, expiredCookiesGoBeforeTheOldestLiveOne) {
    set("https://id.ravnor.no/", "old=1; Path=/");
    set("https://id.ravnor.no/", "short=1; Path=/; Max-Age=10");
    // Starts at 2 because "old" and "short" already hold two places; the site is then exactly
    // full.
    for (std::size_t i = 2; i < CookieStore::maxPerSite; ++i) set("https://id.ravnor.no/", "c" + std::to_string(i) + "=1; Path=/");
    // One second beyond the Max-Age of "short", which makes it the one to go. What remains is
    // "old", the numbered cookies and "newest": 1 + (maxPerSite - 2) + 1, again the limit.
    clock.setNow(clock.now() + 11);
    set("https://id.ravnor.no/", "newest=1; Path=/");
    const auto names = namesFor("https://id.ravnor.no/");
    ASSERT_EQ(names.size(), CookieStore::maxPerSite);
    EXPECT_EQ(names.front(), "old");
}

TEST_F(CookieLimitsTest, theWholeStoreKeepsItsNewestCookies) {
    // One site more than the total has room for at 100 cookies each, given a maxTotal that is a
    // multiple of 100. The surplus is then exactly the hundred cookies of s0, the oldest. One
    // hundred per site must also stay within maxPerSite, or that limit would remove cookies first.
    const std::size_t sites = CookieStore::maxTotal / 100 + 1;
    for (std::size_t site = 0; site < sites; ++site) {
        for (int i = 0; i < 100; ++i) {
            set("https://s" + std::to_string(site) + ".example/", "c" + std::to_string(i) + "=1; Path=/");
        }
    }
    const auto all = store.allCookies();
    ASSERT_EQ(all.size(), CookieStore::maxTotal);
    EXPECT_EQ(all.front().domain, "s1.example");
    EXPECT_EQ(all.back().domain, "s" + std::to_string(sites - 1) + ".example");
    EXPECT_TRUE(namesFor("https://s0.example/").empty());
}

TEST_F(CookieLimitsTest, replacingKeepsTheCountAndThePlace) {
    // The site is full when c0 is set again. Treating that as an addition would evict a cookie,
    // and treating it as new would move c0 to the back; it does neither.
    for (std::size_t i = 0; i < CookieStore::maxPerSite; ++i) set("https://id.ravnor.no/", "c" + std::to_string(i) + "=1; Path=/");
    set("https://id.ravnor.no/", "c0=2; Path=/");
    const auto names = namesFor("https://id.ravnor.no/");
    ASSERT_EQ(names.size(), CookieStore::maxPerSite);
    EXPECT_EQ(names.front(), "c0");
}

}  // namespace
}  // namespace platform
