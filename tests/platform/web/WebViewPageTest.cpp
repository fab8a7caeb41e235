/*
 * Acts as the user and the scripts of a page would: submits forms, follows links, navigates frames
 * and moves through the history. HeadlessPage works on the page the view shows, so each such test
 * loads one first. The navigation that follows passes the delegate like any other, and the tests
 * compare its action event, the request the server got and the address the view ends up with.
 * Several clear the recorded events after the first load, so that the front entry belongs to the
 * navigation being tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WebViewFixture.h"
#include "platform/net/Url.h"
#include "platform/web/HeadlessPage.h"
#include "platform/web/HeadlessWebEngine.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

// Each field stands for one rule of submission: a hidden value, two fields to fill in, a checked
// box without a value, and a named button. The action has a query of its own, which a POST has to
// keep.
constexpr const char* formPage = R"(<html><head><title>Login</title></head><body>
<form method="post" action="/session?from=page" class="login">
  <input type="hidden" name="state" value="4711">
  <input name="username" value="">
  <input type="password" name="password">
  <input type="checkbox" name="remember" checked>
  <input type="submit" name="go" value="Go">
</form></body></html>)";

class WebViewPageTest : public WebViewFixture {
protected:
    void SetUp() override {
        WebViewFixture::SetUp();
        // The link is relative, so following it needs the address of the page.
        page("/a", "<html><title>A</title><a href=\"b\">b</a></html>");
        page("/b", "<html><title>B</title></html>");
        page("/login", formPage);
        server.post("/session", testing_support::LoopbackServer::text(200, "<html>welcome</html>", "text/html"));
        page("/search", "<html>results</html>");
    }
};

TEST_F(WebViewPageTest, submittingTheFormPostsItsFieldsWithTheGivenValues) {
    auto view = webView();
    loadAndWait(*view, url("/login"));
    delegate->events.clear();
    delegate->actions.clear();

    // Only two fields are given; the others take their values from the page.
    ASSERT_TRUE(HeadlessPage(*view).submitForm({{"username", "demo"}, {"password", "s3cret & more"}}));
    waitUntilIdle(*view);

    const auto sent = server.lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/session?from=page");
    EXPECT_EQ(sent.header("Content-Type"), "application/x-www-form-urlencoded");
    // Fields go out in page order. The hidden one keeps 4711, "s3cret & more" is encoded with %20
    // for spaces and %26 for the ampersand, the checked box without a value sends "on", and the
    // submit button is left out.
    EXPECT_EQ(sent.body, "state=4711&username=demo&password=s3cret%20%26%20more&remember=on");
    EXPECT_EQ(delegate->events.front(), "action " + url("/session?from=page") + " formSubmitted main");
    EXPECT_EQ(delegate->actions.front().request.method, "POST");
    EXPECT_EQ(view->url(), url("/session?from=page"));
}

TEST_F(WebViewPageTest, aGetFormPutsItsFieldsIntoTheQuery) {
    // Relative to /find the action becomes /search, and its fragment is not sent. The option tags
    // are left unclosed, as HTML allows.
    page("/find", "<form action=\"search#top\"><input name=\"q\" value=\"old\"><select name=\"c\">"
                  "<option value=\"no\">Norge<option value=\"se\" selected>Sverige</select></form>");
    auto view = webView();
    loadAndWait(*view, url("/find"));
    ASSERT_TRUE(HeadlessPage(*view).submitForm({{"q", "70000 1"}}));
    waitUntilIdle(*view);
    // The given "70000 1" replaces the page's "old", and the select sends the value of its
    // selected option, "se", not its text.
    EXPECT_EQ(server.lastRequest().target, "/search?q=70000%201&c=se");
    EXPECT_EQ(server.lastRequest().method, "GET");
}

TEST_F(WebViewPageTest, aPageWithoutAFormHasNothingToSubmit) {
    auto view = webView();
    EXPECT_FALSE(HeadlessPage(*view).submitForm());  // no page yet
    loadAndWait(*view, url("/a"));
    EXPECT_FALSE(HeadlessPage(*view).submitForm());
    ASSERT_TRUE(env.queue().settle(5));
    // The one action is the load of /a, so neither refused submission reached the delegate.
    EXPECT_EQ(delegate->count("action"), 1u);
}

TEST_F(WebViewPageTest, followingALinkResolvesItAgainstThePageAndAsksAsALinkActivation) {
    auto view = webView();
    loadAndWait(*view, url("/a"));
    // Set after the page has loaded, and it refuses link activations alone, so the view should
    // stay where it is.
    delegate->decideAction = [](const NavigationAction& action) {
        return action.navigationType == NavigationType::linkActivated ? NavigationActionPolicy::cancel
                                                                      : NavigationActionPolicy::allow;
    };
    ASSERT_TRUE(HeadlessPage(*view).followLink("b?target=external"));
    ASSERT_TRUE(env.queue().settle(5));
    // "b?target=external" replaces the last path segment of /a and keeps its own query, giving
    // /b?target=external.
    EXPECT_EQ(delegate->events.back(), "action " + url("/b?target=external") + " linkActivated main");
    EXPECT_EQ(view->url(), url("/a"));
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(WebViewPageTest, aFrameNavigatedToABridgeAddressReachesTheDelegateAndLeavesThePageShown) {
    auto view = webView();
    loadAndWait(*view, url("/a"));
    delegate->decideAction = [](const NavigationAction& action) {
        return action.request.scheme() == "jockey" ? NavigationActionPolicy::cancel : NavigationActionPolicy::allow;
    };
    // The last argument being false makes this a sub-frame navigation, which the recorded event
    // shows as "sub".
    ASSERT_TRUE(HeadlessPage(*view).pageNavigates("jockey://event/7?%7B%7D", NavigationType::other, false));
    // A sub-frame navigation does not make the view count as loading. That is why the queue is
    // settled here: waiting for the view to be idle would be met at once.
    EXPECT_FALSE(view->isLoading());
    ASSERT_TRUE(env.queue().settle(5));

    EXPECT_EQ(delegate->events.back(), "action jockey://event/7?%7B%7D other sub");
    EXPECT_EQ(view->url(), url("/a"));
    EXPECT_EQ(delegate->count("fail"), 0u);
}

TEST_F(WebViewPageTest, anAllowedSubFrameNavigationDoesNotReplaceThePage) {
    auto view = webView();
    loadAndWait(*view, url("/a"));
    ASSERT_TRUE(HeadlessPage(*view).pageNavigates(url("/b"), NavigationType::other, false));
    ASSERT_TRUE(env.queue().settle(5));
    EXPECT_EQ(view->url(), url("/a"));
    // The one request is the load of /a; allowing the sub-frame navigation sends nothing to the
    // server.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(WebViewPageTest, goingBackShowsTheEarlierPageAgain) {
    auto view = webView();
    EXPECT_FALSE(view->canGoBack());
    loadAndWait(*view, url("/a"));
    // The page shown is itself the first entry, so going back takes at least two loads.
    EXPECT_FALSE(view->canGoBack());
    loadAndWait(*view, url("/b"));
    EXPECT_TRUE(view->canGoBack());
    delegate->events.clear();

    view->goBack();
    waitUntilIdle(*view);
    EXPECT_EQ(delegate->events.front(), "action " + url("/a") + " backForward main");
    EXPECT_EQ(view->url(), url("/a"));
    EXPECT_EQ(view->title(), "A");
    EXPECT_FALSE(view->canGoBack());
    auto* engine = HeadlessWebEngine::of(*view);
    ASSERT_NE(engine, nullptr);
    // Going back moves the position and removes nothing: both entries stay in order, with /b now
    // ahead, hence canGoForward.
    EXPECT_THAT(engine->backForwardList().entries(), ElementsAre(url("/a"), url("/b")));
    EXPECT_TRUE(engine->backForwardList().canGoForward());
}

TEST_F(WebViewPageTest, reloadAsksAgainAndKeepsTheHistory) {
    auto view = webView();
    view->reload();  // nothing shown: nothing to reload
    EXPECT_FALSE(view->isLoading());
    loadAndWait(*view, url("/a"));
    loadAndWait(*view, url("/b"));
    delegate->events.clear();

    view->reload();
    waitUntilIdle(*view);
    EXPECT_EQ(delegate->events.front(), "action " + url("/b") + " reload main");
    // One request each for /a and /b, and a second one for /b, so the reload went to the server
    // again.
    EXPECT_EQ(server.requestCount(), 3u);
    // The reload adds no third entry, unlike a new load of the same kind of page.
    EXPECT_THAT(HeadlessWebEngine::of(*view)->backForwardList().entries(), ElementsAre(url("/a"), url("/b")));
}

TEST_F(WebViewPageTest, theShownDocumentIsKeptForHostsAndTools) {
    auto view = webView();
    auto* engine = HeadlessWebEngine::of(*view);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->document(), nullptr);
    loadAndWait(*view, url("/login"));
    // Fetched anew after the load, since the pointer read before it was null. The engine keeps the
    // document; the test only looks at it.
    const LoadedDocument* document = engine->document();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->url, url("/login"));
    EXPECT_EQ(document->statusCode, 200);
    // The type without its parameters; the charset is still there in the header checked below.
    EXPECT_EQ(document->mimeType, "text/html");
    EXPECT_EQ(document->body, formPage);
    EXPECT_EQ(document->headers.value("Content-Type"), "text/html; charset=utf-8");
}

}  // namespace
}  // namespace platform
