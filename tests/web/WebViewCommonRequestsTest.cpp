/*
 * Checks the requests that open the app's web pages, in two stages. The first group only builds
 * them and compares address, cache policy, timeout and headers against fixed build settings. The
 * second points the same settings at the loopback server, loads through a web view and examines
 * the request that arrived. Builders read the settings when called, so a setting has to be in
 * place before the builder runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WebShellTest.h"
#include "platform/Bundle.h"
#include "platform/Environment.h"
#include "platform/net/Url.h"
#include "web/WebViewCommonRequests.h"

namespace web_test {
namespace {

using platform::URLRequest;
using CachePolicy = URLRequest::CachePolicy;

// Overrides the value in the current environment's bundle, so a later call with the same key
// replaces an earlier one.
void setBuildSetting(const char* key, const std::string& value) {
    platform::Environment::current().bundle().setInfoDictionaryOverride(key, value);
}

class PageRequestsTest : public ::testing::Test {
protected:
    testing_support::TestEnvironment env;
    void SetUp() override {
        setBuildSetting("trakkoURL", "https://sporing.ravnor.example/app");
        setBuildSetting("ravnorIDURL", "https://id.ravnor.example");
        setBuildSetting("profileURL", "https://id.ravnor.example/profile?embedded=1");
    }
};

TEST_F(PageRequestsTest, theBaseAddressGivesTheSameReceivePageWithOrWithoutATrailingSlash) {
    for (const char* base : {"https://sporing.ravnor.example/app", "https://sporing.ravnor.example/app/"}) {
        setBuildSetting("trakkoURL", base);
        EXPECT_EQ(PageRequests::baseURLRequest().url, "https://sporing.ravnor.example/app/receive.html") << base;
    }
}

TEST_F(PageRequestsTest, joiningPutsExactlyOneSlashBetweenBaseAndComponent) {
    EXPECT_EQ(PageRequests::joinPathComponent("http://a/b", "c.html"), "http://a/b/c.html");
    EXPECT_EQ(PageRequests::joinPathComponent("http://a/b//", "/c.html"), "http://a/b/c.html");
    EXPECT_EQ(PageRequests::joinPathComponent("http://a", "x/y.html"), "http://a/x/y.html");
}

struct BuilderCase {
    const char* name;
    // Stored as a function and called in the test body, because the build settings it reads are
    // not set until SetUp; a finished request in the table would be built too early.
    std::function<URLRequest()> build;
    std::string url;
    CachePolicy cachePolicy;
    double timeout;
};

// Inherits the settings from PageRequestsTest, so the addresses expected in the table must agree
// with the values set there.
class PageRequestBuilderTest : public PageRequestsTest, public ::testing::WithParamInterface<BuilderCase> {};

TEST_P(PageRequestBuilderTest, buildsItsAddressCachePolicyAndTimeout) {
    const URLRequest request = GetParam().build();
    EXPECT_EQ(request.url, GetParam().url);
    EXPECT_EQ(request.cachePolicy, GetParam().cachePolicy);
    EXPECT_EQ(request.timeoutInterval, GetParam().timeout);
    EXPECT_EQ(request.method, "GET");
}

// The package id is escaped as one path segment: / becomes %2F, ? becomes %3F and # becomes %23,
// while dots stay. So "../../id/x?y#z" remains below packages and can start neither a query nor a
// fragment. The feedback address passes through unchanged, query included. The profile row alone
// bypasses the local cache and allows 25 instead of 20.
INSTANTIATE_TEST_SUITE_P(
    Builders, PageRequestBuilderTest,
    ::testing::Values(
        BuilderCase{"receive", [] { return PageRequests::baseURLRequest(); },
                    "https://sporing.ravnor.example/app/receive.html", CachePolicy::returnCacheDataElseLoad, 20},
        BuilderCase{"package", [] { return PageRequests::baseURLRequestWithPackageID("70123456789"); },
                    "https://sporing.ravnor.example/app/receive/packages/70123456789.html",
                    CachePolicy::returnCacheDataElseLoad, 20},
        BuilderCase{"packageIdCannotLeaveItsSegment",
                    [] { return PageRequests::baseURLRequestWithPackageID("../../id/x?y#z"); },
                    "https://sporing.ravnor.example/app/receive/packages/..%2F..%2Fid%2Fx%3Fy%23z.html",
                    CachePolicy::returnCacheDataElseLoad, 20},
        BuilderCase{"sent", [] { return PageRequests::sendeBaseURLRequest(); },
                    "https://sporing.ravnor.example/app/sent.html", CachePolicy::returnCacheDataElseLoad, 20},
        BuilderCase{"feedback", [] { return PageRequests::feedBackURLRequest("https://x.example/receive/f?a=1"); },
                    "https://x.example/receive/f?a=1", CachePolicy::returnCacheDataElseLoad, 20},
        BuilderCase{"profileNeverFromTheCache", [] { return PageRequests::profileURLRequest(); },
                    "https://id.ravnor.example/profile?embedded=1", CachePolicy::reloadIgnoringLocalCacheData, 25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageRequestsTest, theLoginRequestCarriesItsParametersInOrderAndTheNativeLoginHeader) {
    const URLRequest request = PageRequests::ravnorIDRequest("trakko-ios", "3141592653");
    // Parsing the address back lets the host, path and query be checked separately.
    const auto url = platform::Url::parse(request.url);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->host(), "id.ravnor.example");
    EXPECT_EQ(url->path(), "/api/oauth/authorizations/new");
    // The items are compared as a sequence, so a changed order fails just as a changed value does.
    EXPECT_EQ(url->queryItems(), (platform::Url::QueryItems{{"response_type", "code"},
                                                            {"client_id", "trakko-ios"},
                                                            {"redirect_uri", "http://localhost"},
                                                            {"state", "3141592653"}}));
    EXPECT_EQ(request.headers.value("X-Valid-Native-Login"), "1");
    EXPECT_EQ(request.cachePolicy, CachePolicy::returnCacheDataElseLoad);
    EXPECT_EQ(request.timeoutInterval, 20);
}

// The builders start real loads: the page's server sees what they built.
class PageRequestLoadTest : public WebShellTest {
protected:
    void SetUp() override {
        // The base SetUp starts the server, which has to happen before its address goes into the
        // settings. It also sets trakkoURL without a trailing slash, which is replaced below.
        WebShellTest::SetUp();
        server.get("/id/api/oauth/authorizations/new", testing_support::LoopbackServer::text(200, "<html></html>", "text/html"));
        server.get("/id/profile", testing_support::LoopbackServer::text(200, "<html></html>", "text/html"));
        // The trailing slash is deliberate input for the join: the received parcels test expects
        // /sporing/receive.html with a single slash.
        setBuildSetting("trakkoURL", server.url("/sporing/"));
        setBuildSetting("ravnorIDURL", server.url("/id"));
        setBuildSetting("profileURL", server.url("/id/profile"));
    }

    // Holds the web view until the load has ended and the queue is idle, so lastRequest can be
    // read as soon as this returns. The function passed in has to start a load on the view it is
    // given.
    void loadWith(const std::function<void(platform::WebView&)>& load) {
        auto webView = std::make_shared<platform::WebView>();
        load(*webView);
        EXPECT_TRUE(env.queue().runUntil([&] { return !webView->isLoading(); }, 20));
        settle();
    }
};

TEST_F(PageRequestLoadTest, theLoginPageIsRequestedWithItsQueryAndHeader) {
    loadWith([](platform::WebView& webView) { rvn_loadRavnorIDRequestWithClientID(webView, "client-1", "42"); });
    const auto request = server.lastRequest();
    EXPECT_EQ(request.path, "/id/api/oauth/authorizations/new");
    // The redirect address keeps its colon and slashes unescaped in the query, and the parameters
    // arrive in the order in which they were built.
    EXPECT_EQ(request.target, "/id/api/oauth/authorizations/new?response_type=code&client_id=client-1"
                              "&redirect_uri=http://localhost&state=42");
    EXPECT_EQ(request.header("X-Valid-Native-Login"), "1");
}

TEST_F(PageRequestLoadTest, theReceivedParcelsPageIsRequestedAtTheJoinedAddress) {
    loadWith([](platform::WebView& webView) { rvn_loadBaseURLRequest(webView); });
    EXPECT_EQ(server.lastRequest().path, "/sporing/receive.html");
    // An absent header reads as an empty string, so this shows that the login header stays off
    // ordinary pages.
    EXPECT_EQ(server.lastRequest().header("X-Valid-Native-Login"), "");
}

TEST_F(PageRequestLoadTest, theProfilePageIsRequestedPastAnyCache) {
    loadWith([](platform::WebView& webView) { rvn_loadProfileURLRequest(webView); });
    EXPECT_EQ(server.lastRequest().path, "/id/profile");
    // The cache policy set by the builder becomes visible to the server as this header.
    EXPECT_EQ(server.lastRequest().header("Cache-Control"), "no-cache");
}

}  // namespace
}  // namespace web_test
