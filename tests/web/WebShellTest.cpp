/*
 * Provides the fixture for tests that need real page loads: a loopback server, pages hosted in web
 * views, and a delegate that asks the bridge about each navigation and records its answer. SetUp
 * starts the server before pointing the build setting at it, and openPage returns only when the
 * load has finished.
 */
#include "WebShellTest.h"

#include "platform/Bundle.h"
#include "platform/Environment.h"
#include "web/JockeyWK.h"

namespace web_test {

void BridgeDelegate::decidePolicyForNavigationAction(platform::WebView& webView,
                                                     const platform::NavigationAction& action,
                                                     std::function<void(platform::NavigationActionPolicy)> decisionHandler) {
    const bool allowed = JockeyWK::webView(webView, action);
    answers.push_back({action.request.url, allowed});
    decisionHandler(allowed ? platform::NavigationActionPolicy::allow : platform::NavigationActionPolicy::cancel);
}

void WebShellTest::SetUp() {
    for (const char* path : {receivePath, "/sporing/sent.html"}) {
        server.get(path, testing_support::LoopbackServer::text(200, "<html><title>page</title></html>",
                                                               "text/html; charset=utf-8"));
    }
    server.start();
    // The loopback server is the carrier's page origin.
    platform::Environment::current().bundle().setInfoDictionaryOverride("trakkoURL", server.url("/sporing"));
}

void WebShellTest::TearDown() {
    // Releases the fixture's hold on the web views first and lets pending work drain, so the
    // server stops last.
    pages.clear();
    env.queue().settle(10);
    server.stop();
}

HostedPage WebShellTest::openPage(const std::string& path) {
    HostedPage hosted;
    hosted.webView = std::make_shared<platform::WebView>();
    hosted.webView->setNavigationDelegate(delegate);
    hosted.page = testing_support::ScriptedPage::attachTo(hosted.webView);
    hosted.webView->load(platform::URLRequest::withURL(server.url(path)));
    EXPECT_TRUE(env.queue().runUntil([&] { return !hosted.webView->isLoading(); }, 20));
    settle();
    EXPECT_EQ(hosted.webView->url(), server.url(path));
    // Discards what the first load produced, so a test sees only its own effects. The delegate is
    // shared, so opening a second page also clears the answers gathered for the first.
    hosted.page->clearRecords();
    delegate->answers.clear();
    pages.push_back(hosted);
    return hosted;
}

void WebShellTest::settle() { EXPECT_TRUE(env.queue().settle(20)); }

}  // namespace web_test
