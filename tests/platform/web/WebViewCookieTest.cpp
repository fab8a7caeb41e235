/*
 * Loads pages from the loopback server and checks what the server was sent: which Cookie header,
 * which user agent and which cache header. Cookies live in a process pool, so the tests differ
 * mainly in how views and pools are paired. A check on the last request holds only for the load
 * just before it, so the order of loads matters. The user agent tests build on the cookie fixture
 * to reuse its routes.
 */
#include <gtest/gtest.h>

#include "WebViewFixture.h"
#include "platform/web/HeadlessWebEngine.h"
#include "platform/web/ProcessPool.h"

namespace platform {
namespace {

using testing_support::LoopbackServer;

class WebViewCookieTest : public WebViewFixture {
protected:
    void SetUp() override {
        WebViewFixture::SetUp();
        // The cookie comes with the 302 itself, so it would be lost if cookies were read from the
        // final answer alone.
        server.get("/login", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("Set-Cookie", "session=abc123; Path=/; HttpOnly");
            response.set_redirect("/home", 302);
        });
        page("/home", "<html>home</html>");
        page("/other", "<html>other</html>");
    }

    // Finds the first request for the path. The marker text keeps a path that was never asked for
    // apart from a request without cookies, which gives an empty string.
    std::string cookieSentTo(const std::string& path) const {
        for (const auto& request : server.requests()) {
            if (request.path == path) return request.header("Cookie");
        }
        return "<not requested>";
    }

    // Each call makes a separate pool; views share cookies only when the same pointer is passed to
    // makeWebView for each of them.
    std::shared_ptr<ProcessPool> newPool() { return std::make_shared<ProcessPool>(env.environment().clock()); }
};

TEST_F(WebViewCookieTest, aCookieSetOnARedirectHopIsStoredInThePoolAndSentOnTheNextHop) {
    auto pool = newPool();
    auto view = makeWebView(pool);
    loadAndWait(*view, url("/login"));

    EXPECT_EQ(cookieSentTo("/login"), "");
    EXPECT_EQ(cookieSentTo("/home"), "session=abc123");
    const auto cookies = pool->cookieStore().allCookies();
    // Stops the test here on an empty store, since cookies[0] would then be out of range.
    ASSERT_EQ(cookies.size(), 1u);
    EXPECT_EQ(cookies[0].name, "session");
    EXPECT_TRUE(cookies[0].httpOnly);
}

TEST_F(WebViewCookieTest, webViewsOfOnePoolShareCookiesAndAnotherPoolDoesNot) {
    auto shared = newPool();
    auto first = makeWebView(shared);
    auto sibling = makeWebView(shared);
    auto stranger = makeWebView(newPool());
    loadAndWait(*first, url("/login"));

    loadAndWait(*sibling, url("/other"));
    EXPECT_EQ(server.lastRequest().header("Cookie"), "session=abc123");
    // Asks for the same path as the sibling did, so only the pool differs. Had this load sent
    // nothing, the last request would still be the sibling's with its cookie, and the check would
    // fail.
    loadAndWait(*stranger, url("/other"));
    EXPECT_EQ(server.lastRequest().header("Cookie"), "");
}

TEST_F(WebViewCookieTest, aWebViewWithoutAPoolGetsOneOfItsOwn) {
    auto first = makeWebView();
    auto second = makeWebView();
    // Both views are still alive, so different addresses do mean two pools.
    EXPECT_NE(&first->processPool(), &second->processPool());
    loadAndWait(*first, url("/login"));
    loadAndWait(*second, url("/other"));
    EXPECT_EQ(server.lastRequest().header("Cookie"), "");
}

TEST_F(WebViewCookieTest, cookiesOfARefusedResponseAreStillKept) {
    server.get("/denied", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Set-Cookie", "seen=1; Path=/");
        response.set_content("no", "text/html");
    });
    delegate->decideResponse = [](const NavigationResponse&) { return NavigationResponsePolicy::cancel; };
    auto view = webView();
    loadAndWait(*view, url("/denied"));
    // The store is asked directly, since no later request is made that could carry the cookie.
    EXPECT_EQ(view->processPool().cookieStore().cookieHeaderFor(*Url::parse(url("/"))), "seen=1");
}

struct AgentCase {
    // Also becomes the end of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::string custom;
    std::string expected;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of AgentCase.
void PrintTo(const AgentCase& c, std::ostream* out) { *out << c.name; }

class UserAgentTest : public WebViewCookieTest, public ::testing::WithParamInterface<AgentCase> {};

TEST_P(UserAgentTest, requestsAndTheScriptSeeTheSameUserAgent) {
    auto view = webView();
    // An empty string leaves the engine's own agent in force, as the first case expects.
    view->setCustomUserAgent(GetParam().custom);
    loadAndWait(*view, url("/other"));
    EXPECT_EQ(server.lastRequest().header("User-Agent"), GetParam().expected);
    EXPECT_EQ(view->userAgent(), GetParam().expected);

    std::optional<nlohmann::json> seen;
    view->evaluateJavaScript("navigator.userAgent", [&](nlohmann::json result, std::optional<Error>) { seen = result; });
    // The script's result arrives through the callback, so the queue has to run first; the
    // assertion also keeps an empty optional from being read below.
    ASSERT_TRUE(env.queue().runUntil([&] { return seen.has_value(); }, 5));
    EXPECT_EQ(*seen, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Agents, UserAgentTest,
    ::testing::Values(AgentCase{"engine", "", HeadlessWebEngine::engineUserAgent},
                      AgentCase{"custom", "Mozilla/5.0 Test Trakko/7 RavnorApp/3",
                                "Mozilla/5.0 Test Trakko/7 RavnorApp/3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebViewCookieTest, reloadIgnoringCachedDataAsksTheServerNotToAnswerFromACache) {
    auto view = webView();
    URLRequest request = URLRequest::withURL(url("/other"));
    request.cachePolicy = URLRequest::CachePolicy::reloadIgnoringLocalCacheData;
    request.headers.set("X-Valid-Native-Login", "1");
    // Spelled out as load and wait because loadAndWait takes an address only, with no room for a
    // policy or headers.
    view->load(request);
    waitUntilIdle(*view);
    EXPECT_EQ(server.lastRequest().header("Cache-Control"), "no-cache");
    EXPECT_EQ(server.lastRequest().header("X-Valid-Native-Login"), "1");
}

}  // namespace
}  // namespace platform
