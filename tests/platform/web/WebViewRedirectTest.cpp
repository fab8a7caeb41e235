/*
 * Follows loads across redirects and checks that the delegate is asked about a hop before the
 * server sees a request for it. The fixture sets up a chain of two redirects ending in a page,
 * which the tests run through, cut off at each hop or answer with delay. The order of recorded
 * events tells what the delegate saw, and the server's request count tells how far the load really
 * went. Further tests cover a changed method, a foreign scheme and a loop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WebViewFixture.h"
#include "platform/web/WebView.h"

namespace platform {
namespace {

using testing_support::LoopbackServer;
using ::testing::ElementsAre;

class WebViewRedirectTest : public WebViewFixture {
protected:
    void SetUp() override {
        WebViewFixture::SetUp();
        // The chain uses both forms of a target: a bare path here, a full address in the next hop.
        server.get("/one", LoopbackServer::redirect(302, "/two"));
        server.get("/two", LoopbackServer::redirect(301, url("/three")));
        page("/three", "<html><head><title> Third  page </title></head><body>3</body></html>");
    }

    // Compares whole paths, so a path that was never requested gives 0.
    std::size_t requestsTo(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& request : server.requests()) n += request.path == path ? 1 : 0;
        return n;
    }
};

TEST_F(WebViewRedirectTest, everyHopOfARedirectChainIsDecidedBeforeItIsRequested) {
    auto view = webView();
    loadAndWait(*view, url("/one"));

    // Each hop is first asked about and then reported as a redirect, while start comes once for
    // the whole chain and response once for its end.
    EXPECT_THAT(delegate->events,
                ElementsAre("action " + url("/one") + " other main", "start",
                            "action " + url("/two") + " other main", "redirect",
                            "action " + url("/three") + " other main", "redirect",
                            "response " + url("/three") + " 200", "commit", "finish"));
    EXPECT_EQ(view->url(), url("/three"));
    // Space around the title is removed and the double space inside becomes one, so " Third  page
    // " reads "Third page".
    EXPECT_EQ(view->title(), "Third page");
    EXPECT_EQ(delegate->responses.at(0).mimeType, "text/html");
    EXPECT_EQ(server.requestCount(), 3u);
}

struct CancelledHop {
    const char* cancelledPath;
    std::size_t requestsMade;  // how many hops went out before the cancelled one
};

// Shows the path in failure messages. It could not serve as a test name because of its slash, so
// the instances keep their default numbers.
void PrintTo(const CancelledHop& c, std::ostream* out) { *out << c.cancelledPath; }

class CancelledHopTest : public WebViewRedirectTest, public ::testing::WithParamInterface<CancelledHop> {};

TEST_P(CancelledHopTest, cancellingAHopEndsTheLoadSilentlyAndSendsNothingFurther) {
    const std::string cancelled = url(GetParam().cancelledPath);
    // Allows every hop except the chosen one. The captured string outlives the load, as the test
    // waits for its end.
    delegate->decideAction = [&](const NavigationAction& action) {
        return action.request.url == cancelled ? NavigationActionPolicy::cancel : NavigationActionPolicy::allow;
    };
    auto view = webView();
    loadAndWait(*view, url("/one"));

    // Cancelling /two, for example, leaves one request: /one was sent, its redirect led to the
    // question about /two, and the chain ended there.
    EXPECT_EQ(server.requestCount(), GetParam().requestsMade);
    EXPECT_EQ(requestsTo("/three"), 0u);
    EXPECT_EQ(delegate->events.back(), "action " + cancelled + " other main");
    // A refused action ends the load with no error of either kind, since the prefix matches
    // provisional failures too.
    EXPECT_EQ(delegate->count("fail"), 0u);
    EXPECT_EQ(delegate->count("response"), 0u);
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(view->url(), "");
}

INSTANTIATE_TEST_SUITE_P(Hops, CancelledHopTest,
                         ::testing::Values(CancelledHop{"/one", 0}, CancelledHop{"/two", 1},
                                           CancelledHop{"/three", 2}));

TEST_F(WebViewRedirectTest, decisionsAnsweredLaterFromTheMainQueueCountOnlyOnce) {
    // No decision means that the delegate keeps the handlers, which the test then answers itself.
    delegate->decideAction = [](const NavigationAction&) { return std::nullopt; };
    delegate->decideResponse = [](const NavigationResponse&) { return std::nullopt; };
    auto view = webView();
    view->load(URLRequest::withURL(url("/one")));

    auto& queue = env.queue();
    std::size_t answered = 0;
    // Serves as the wait's condition, so it runs again and again. Each time it posts answers for
    // handlers that have arrived since, and it reports the end once the view stops loading.
    const auto answerHeld = [&] {
        // The counter lives outside the lambda, so a handler answered in an earlier round is not
        // answered again although the list is never cleared.
        for (; answered < delegate->heldActions.size(); ++answered) {
            // Copied, because the posted task runs later, when the list may have grown and moved
            // its elements.
            auto handler = delegate->heldActions[answered];
            queue.post([handler] {
                handler(NavigationActionPolicy::allow);
                handler(NavigationActionPolicy::cancel);  // a second answer is ignored
            });
        }
        for (auto& handler : delegate->heldResponses) {
            queue.post([handler] {
                handler(NavigationResponsePolicy::allow);
                handler(NavigationResponsePolicy::cancel);
            });
        }
        // Responses are cleared instead of counted, which likewise keeps each from being posted
        // twice.
        delegate->heldResponses.clear();
        return !view->isLoading();
    };
    ASSERT_TRUE(queue.runUntil(answerHeld, 20));
    ASSERT_TRUE(queue.settle(10));

    // Every handler was also told to cancel. Had one of those second answers counted, the chain
    // would have stopped short of three actions, one response and one finish.
    EXPECT_EQ(delegate->count("action"), 3u);
    EXPECT_EQ(delegate->count("redirect"), 2u);
    EXPECT_EQ(delegate->count("response"), 1u);
    EXPECT_EQ(delegate->count("finish"), 1u);
    EXPECT_EQ(delegate->count("fail"), 0u);
    EXPECT_EQ(server.requestCount(), 3u);
    EXPECT_EQ(view->url(), url("/three"));
}

TEST_F(WebViewRedirectTest, theDelegateIsFirstAskedOnALaterTurnOfTheMainQueue) {
    auto view = webView();
    view->load(URLRequest::withURL(url("/three")));
    EXPECT_TRUE(view->isLoading());
    // The load is already under way for the view, yet the delegate hears nothing until the queue
    // runs.
    EXPECT_TRUE(delegate->events.empty());
    waitUntilIdle(*view);
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(delegate->count("finish"), 1u);
}

TEST_F(WebViewRedirectTest, aPostRedirectedWith303ContinuesAsGetWithoutBody) {
    server.post("/submit", LoopbackServer::redirect(303, "/three"));
    auto view = webView();
    URLRequest request = URLRequest::withURL(url("/submit"));
    request.method = "POST";
    request.body = "a=1";
    request.headers.set("Content-Type", "application/x-www-form-urlencoded");
    view->load(request);
    waitUntilIdle(*view);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "a=1");
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].body, "");
    // The header describing the body goes along with the body, so the GET carries neither.
    EXPECT_EQ(requests[1].header("Content-Type"), "");
    // The delegate is shown the changed method too, so it decides about the request that is really
    // sent.
    EXPECT_EQ(delegate->actions.at(1).request.method, "GET");
}

TEST_F(WebViewRedirectTest, aRedirectToAnotherSchemeIsAskedAndFailsAsUnsupportedWhenAllowed) {
    server.get("/call", LoopbackServer::redirect(302, "tel:+4712345678"));
    auto view = webView();
    loadAndWait(*view, url("/call"));

    // The default decision allows the hop, so the redirect is still reported before the load
    // fails. The start belongs to the first address and is not repeated.
    EXPECT_THAT(delegate->events, ElementsAre("action " + url("/call") + " other main", "start",
                                              "action tel:+4712345678 other main", "redirect",
                                              "failProvisional NSURLErrorDomain -1002"));
}

TEST_F(WebViewRedirectTest, anEndlessRedirectLoopFailsWithTooManyRedirects) {
    server.get("/loop", LoopbackServer::redirect(302, "/loop"));
    auto view = webView();
    loadAndWait(*view, url("/loop"));

    ASSERT_EQ(delegate->errors.size(), 1u);
    EXPECT_EQ(delegate->errors[0].code, URLErrorCode::tooManyRedirects);
    // The first request plus 20 followed redirects make 21; the redirect in the last answer is the
    // one that is no longer followed.
    EXPECT_EQ(server.requestCount(), 21u);
}

}  // namespace
}  // namespace platform
