/*
 * Checks a cookie store from the outside: headers go in through set(), and the Cookie header or
 * the full listing comes out. Together the tests cover identity, sending order, host, path and
 * scheme matching, expiry, deletion and use from several threads. The fixture's clock is virtual
 * and shared with the store, so expiry is tested to the second by moving it between calls.
 */
#include "platform/net/CookieStore.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

using namespace std::chrono;

struct CookieStoreTest : ::testing::Test {
    VirtualClock clock;
    CookieStore store{clock};

    static Url url(const char* text) { return *Url::parse(text); }
    // The default address matters to headers without a Path: /api/login gives them the path /api.
    void set(std::vector<std::string> headers, const char* from = "https://id.ravnor.no/api/login") {
        store.storeSetCookie(headers, url(from));
    }
    // The placeholder stands for no header at all, which keeps that case apart from an empty one.
    std::string header(const char* for_) { return store.cookieHeaderFor(url(for_)).value_or("(none)"); }
    void advance(double seconds) { clock.setNow(clock.now() + seconds); }
};

TEST_F(CookieStoreTest, sameNameDomainAndPathReplacesButKeepsTheFirstCreationTime) {
    set({"a=1; Path=/"});
    const auto firstCreated = store.allCookies().at(0).created;
    advance(10);
    set({"a=2; Path=/"});
    auto all = store.allCookies();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].value, "2");
    // The creation time has to survive replacement because it decides the sending order among
    // paths of equal length.
    EXPECT_EQ(all[0].created, firstCreated);
}

TEST_F(CookieStoreTest, sameNameOnAnotherPathOrDomainIsAnotherCookie) {
    set({"a=1; Path=/", "a=2; Path=/api", "a=3; Path=/; Domain=ravnor.no"});
    EXPECT_EQ(store.allCookies().size(), 3u);
}

TEST_F(CookieStoreTest, headerListsLongerPathsFirstThenOlderCookies) {
    set({"root=1; Path=/"});
    advance(1);
    set({"deep=2; Path=/api/login"});
    advance(1);
    set({"mid=3; Path=/api", "alsoRoot=4; Path=/"});
    // Path length comes first: /api/login, then /api, then the two on /. Between those, root was
    // created two seconds before alsoRoot. The second address lies outside /api, so just the root
    // cookies are sent.
    EXPECT_EQ(header("https://id.ravnor.no/api/login/form"), "deep=2; mid=3; root=1; alsoRoot=4");
    EXPECT_EQ(header("https://id.ravnor.no/other"), "root=1; alsoRoot=4");
}

TEST_F(CookieStoreTest, hostOnlyCookieStaysWithItsHostWhileDomainCookieReachesSubdomains) {
    set({"host=1; Path=/", "wide=2; Path=/; Domain=ravnor.no"});
    EXPECT_EQ(header("https://id.ravnor.no/"), "host=1; wide=2");
    // A subdomain of the setting host gets the domain cookie but not the host-only one.
    EXPECT_EQ(header("https://www.id.ravnor.no/"), "wide=2");
    EXPECT_EQ(header("https://ravnor.no/"), "wide=2");
    EXPECT_EQ(header("https://ravnor.com/"), "(none)");
    // Host names match without regard to case.
    EXPECT_EQ(header("https://ID.Ravnor.NO/"), "host=1; wide=2");
}

TEST_F(CookieStoreTest, secureCookieGoesOnlyOverHttps) {
    set({"plain=1; Path=/", "safe=2; Path=/; Secure"});
    EXPECT_EQ(header("https://id.ravnor.no/"), "plain=1; safe=2");
    EXPECT_EQ(header("http://id.ravnor.no/"), "plain=1");
}

TEST_F(CookieStoreTest, ipAddressHostMatchesOnlyExactly) {
    set({"a=1; Path=/"}, "http://127.0.0.1:8080/");
    // The port plays no part in matching: a cookie set on 8080 is sent to 9090 as well.
    EXPECT_EQ(header("http://127.0.0.1:9090/x"), "a=1");
    EXPECT_EQ(header("http://127.0.0.2:8080/"), "(none)");
}

TEST_F(CookieStoreTest, maxAgeExpiresTheCookieOnTheClock) {
    set({"a=1; Path=/; Max-Age=60"});
    advance(59);
    EXPECT_EQ(header("https://id.ravnor.no/"), "a=1");
    // The end is exclusive: the cookie is valid at 59 seconds and gone at exactly 60, from the
    // listing too.
    advance(1);
    EXPECT_EQ(header("https://id.ravnor.no/"), "(none)");
    EXPECT_TRUE(store.allCookies().empty());
}

TEST_F(CookieStoreTest, expiresDateExpiresTheCookieOnTheClock) {
    // The virtual clock starts at 2027-01-15 08:00:00 UTC.
    set({"a=1; Path=/; Expires=Fri, 15 Jan 2027 09:00:00 GMT"});
    ASSERT_EQ(store.allCookies().size(), 1u);
    EXPECT_FALSE(store.allCookies()[0].isSession());
    // The expiry date lies 3600 seconds after the start, so this is the last second in which the
    // cookie is sent.
    advance(3599);
    EXPECT_EQ(header("https://id.ravnor.no/"), "a=1");
    advance(1);
    EXPECT_EQ(header("https://id.ravnor.no/"), "(none)");
}

TEST_F(CookieStoreTest, alreadyExpiredCookieRemovesTheOneItNames) {
    set({"a=1; Path=/", "b=2; Path=/"});
    set({"a=gone; Path=/; Max-Age=0", "b=gone; Path=/; Expires=Thu, 01 Jan 1970 00:00:00 GMT"});
    EXPECT_TRUE(store.allCookies().empty());
}

TEST_F(CookieStoreTest, cookieFromAForeignDomainIsNotStored) {
    set({"a=1; Domain=example.com", "b=2; Path=/"});
    auto all = store.allCookies();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name, "b");
}

TEST_F(CookieStoreTest, listingShowsEveryFieldAndDeletingWorksByIdentity) {
    set({"sid=abc; Domain=ravnor.no; Path=/api; Secure; HttpOnly; Max-Age=100", "other=1"});
    auto all = store.allCookies();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "sid");
    EXPECT_EQ(all[0].value, "abc");
    EXPECT_EQ(all[0].domain, "ravnor.no");
    EXPECT_EQ(all[0].path, "/api");
    EXPECT_FALSE(all[0].hostOnly);
    EXPECT_EQ(all[0].expires, clock.date() + seconds{100});
    EXPECT_TRUE(all[0].secure);
    EXPECT_TRUE(all[0].httpOnly);
    // Neither Max-Age nor Expires was given, which makes it a session cookie.
    EXPECT_TRUE(all[1].isSession());

    // Name, domain and path identify a cookie. A changed value therefore still finds the stored
    // one, and the second delete returns false because nothing is left to remove.
    Cookie sameIdentity = all[0];
    sameIdentity.value = "different";
    EXPECT_TRUE(store.deleteCookie(sameIdentity));
    EXPECT_FALSE(store.deleteCookie(sameIdentity));
    EXPECT_EQ(store.allCookies().size(), 1u);
    store.deleteAll();
    EXPECT_TRUE(store.allCookies().empty());
}

TEST_F(CookieStoreTest, parsingAloneStoresNothingUntilSet) {
    auto parsed = store.cookiesFromSetCookie({"a=1", "bad"}, url("https://id.ravnor.no/"));
    // The header "bad" has no equals sign and yields no cookie; the other is still parsed.
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_TRUE(store.allCookies().empty());
    store.setCookies(parsed);
    EXPECT_EQ(header("https://id.ravnor.no/"), "a=1");
}

// Each thread writes its own cookie name 200 times and reads between writes, so the threads
// compete for the store but not for a value. Afterwards there must be exactly one cookie per
// thread holding its last number, 199; a lost or duplicated write would show.
TEST_F(CookieStoreTest, concurrentWritersAndReadersSeeAConsistentStore) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop variable changes while the
        // threads run.
        threads.emplace_back([this, t] {
            for (int i = 0; i < 200; ++i) {
                store.storeSetCookie({"c" + std::to_string(t) + "=" + std::to_string(i) + "; Path=/"},
                                     url("https://id.ravnor.no/"));
                (void)store.cookieHeaderFor(url("https://id.ravnor.no/"));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    auto all = store.allCookies();
    ASSERT_EQ(all.size(), 4u);
    for (const auto& cookie : all) EXPECT_EQ(cookie.value, "199");
}

}  // namespace
}  // namespace platform
