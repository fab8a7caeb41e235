/*
 * Drives loads that fail, are stopped or replaced, or never reach the network, and checks three
 * things: what the delegate was told, what the web view shows afterwards and how many requests the
 * server saw. The fixture serves one quick page and one delayed page; the delayed one lets a test
 * catch a load in flight. Such tests wait until the server has the request before they act,
 * because a load that was not sent yet ends along a different path. Errors are compared by code
 * and, where it matters, by domain and failing address.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "WebViewFixture.h"
#include "platform/Reachability.h"
#include "platform/web/HeadlessWebEngine.h"
#include "platform/web/WebKitError.h"
#include "platform/web/WebViewBackendFactory.h"

namespace platform {
namespace {

using testing_support::LoopbackServer;
using ::testing::ElementsAre;

class WebViewFailureTest : public WebViewFixture {
protected:
    void SetUp() override {
        WebViewFixture::SetUp();
        page("/page", "<html>page</html>");
        // The delay is far longer than the 0.3 time-out used below, and leaves room to stop,
        // replace or destroy the load before an answer comes.
        server.get("/slow", server.delayed(5, LoopbackServer::text(200, "late", "text/html")));
    }

    // The one failure the delegate heard of.
    Error onlyError() const {
        // An expectation rather than an assertion, since GoogleTest's fatal assertions need a
        // function returning void. With no error recorded a default Error is returned, so front()
        // is never called on an empty vector.
        EXPECT_EQ(delegate->errors.size(), 1u);
        return delegate->errors.empty() ? Error{} : delegate->errors.front();
    }

    // Polls, since what the server saw wakes no main-queue wait.
    void waitForRequestTo(const std::string& path) {
        const auto seen = [&] {
            for (const auto& request : server.requests()) {
                if (request.path == path) return true;
            }
            return false;
        };
        // Gives up after 4000 rounds of 5 ms, at least 20 seconds. Each round also runs the due
        // main-queue work, because the delegate is asked there before a request goes out; sleeping
        // alone would never get the load sent.
        for (int i = 0; i < 4000 && !seen(); ++i) {
            env.queue().runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A failure here leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(seen()) << path << " was never requested";
    }
};

TEST_F(WebViewFailureTest, aRefusedConnectionFailsWithCannotConnectToHost) {
    LoopbackServer::RefusingPort refusing;
    auto view = webView();
    loadAndWait(*view, refusing.url("/page"));
    const Error error = onlyError();
    EXPECT_EQ(error.code, URLErrorCode::cannotConnectToHost);
    EXPECT_EQ(error.domain, Error::urlDomain);
    // The failure is a provisional one because nothing was committed, which is also why the view
    // still has no address.
    EXPECT_EQ(delegate->events.back(), "failProvisional NSURLErrorDomain -1004");
    EXPECT_EQ(view->url(), "");
}

TEST_F(WebViewFailureTest, aPageLongerThanTheEngineReadsFailsItsLoadInsteadOfShowingIt) {
    // The two pages pin the limit from both sides: one byte above it fails, exactly at it still
    // loads.
    server.get("/huge", LoopbackServer::oversized(HeadlessWebEngine::defaultMaximumPageBytes + 1));
    server.get("/largest", LoopbackServer::text(200, std::string(HeadlessWebEngine::defaultMaximumPageBytes, ' '),
                                                "text/html"));
    auto view = webView();
    loadAndWait(*view, url("/huge"));
    EXPECT_EQ(onlyError().code, URLErrorCode::dataLengthExceedsMaximum);
    EXPECT_EQ(delegate->events.back(), "failProvisional NSURLErrorDomain -1103");
    EXPECT_EQ(view->url(), "");
    EXPECT_FALSE(view->isLoading());

    // Uses the same view again, which shows that a failed load does not keep the next one from
    // finishing.
    loadAndWait(*view, url("/largest"));
    EXPECT_EQ(delegate->events.back(), "finish");
    EXPECT_EQ(view->url(), url("/largest"));
}

TEST_F(WebViewFailureTest, withoutANetworkALoadFailsAsNotConnectedAndSendsNothing) {
    auto offline = std::make_shared<Reachability>(NetworkStatus::notReachable);
    HeadlessWebEngine::Options options;
    options.reachability = offline;
    // Has to come before makeWebView, so that the view gets an engine built with these options.
    WebViewBackendFactory::current().install(HeadlessWebEngine::maker(options));
    auto view = makeWebView();
    loadAndWait(*view, url("/page"));

    EXPECT_EQ(onlyError().code, URLErrorCode::notConnectedToInternet);
    EXPECT_EQ(server.requestCount(), 0u);

    // Forgets the first failure, so that the check for no errors speaks of the second load alone.
    delegate->errors.clear();
    // The options hold a pointer to this same object, so the change reaches the existing view and
    // no new one is needed.
    offline->setStatus(NetworkStatus::reachableViaWiFi);
    loadAndWait(*view, url("/page"));
    EXPECT_TRUE(delegate->errors.empty());
    EXPECT_EQ(view->url(), url("/page"));
}

TEST_F(WebViewFailureTest, anAnswerSlowerThanTheRequestTimeOutFailsWithTimedOut) {
    auto view = webView();
    URLRequest request = URLRequest::withURL(url("/slow"));
    request.timeoutInterval = 0.3;
    view->load(request);
    waitUntilIdle(*view);
    EXPECT_EQ(onlyError().code, URLErrorCode::timedOut);
}

TEST_F(WebViewFailureTest, aConnectionDroppedMidAnswerFailsWithConnectionLost) {
    server.get("/dropped", LoopbackServer::droppedMidAnswer(1000, "<html>"));
    auto view = webView();
    loadAndWait(*view, url("/dropped"));
    EXPECT_EQ(onlyError().code, URLErrorCode::networkConnectionLost);
}

TEST_F(WebViewFailureTest, stopLoadingEndsTheNavigationAsCancelled) {
    auto view = webView();
    view->load(URLRequest::withURL(url("/slow")));
    // Makes sure the request is really out. Stopped any earlier, the load would not test the case
    // of an answer still being awaited.
    waitForRequestTo("/slow");
    view->stopLoading();
    // The view counts as idle as soon as stopLoading returns; the queue is settled afterwards so
    // that a late report or answer would show up in the checks.
    EXPECT_FALSE(view->isLoading());
    ASSERT_TRUE(env.queue().settle(20));

    EXPECT_EQ(onlyError().code, URLErrorCode::cancelled);
    EXPECT_EQ(onlyError().failingURL, url("/slow"));
    EXPECT_EQ(delegate->count("response"), 0u);
    view->stopLoading();  // nothing in flight: no second report
    ASSERT_TRUE(env.queue().settle(5));
    EXPECT_EQ(delegate->errors.size(), 1u);
}

TEST_F(WebViewFailureTest, aNewLoadCancelsTheOneInFlightAndThenFinishes) {
    auto view = webView();
    view->load(URLRequest::withURL(url("/slow")));
    waitForRequestTo("/slow");
    view->load(URLRequest::withURL(url("/page")));
    waitUntilIdle(*view);

    EXPECT_EQ(onlyError().code, URLErrorCode::cancelled);
    // The failing address tells the two loads apart: the one error belongs to the replaced load,
    // not to the new one.
    EXPECT_EQ(onlyError().failingURL, url("/slow"));
    EXPECT_EQ(delegate->count("finish"), 1u);
    EXPECT_EQ(view->url(), url("/page"));
}

TEST_F(WebViewFailureTest, aLoadReplacedBeforeItsFirstDecisionIsCancelledToo) {
    auto view = webView();
    view->load(URLRequest::withURL(url("/slow")));
    // No queue turn runs between the two loads, so the delegate was not yet asked about the first.
    // Its only trace is the -999 failure, with no action or start before it, and the single
    // request is the one for the second page.
    view->load(URLRequest::withURL(url("/page")));
    waitUntilIdle(*view);

    EXPECT_THAT(delegate->events, ElementsAre("failProvisional NSURLErrorDomain -999",
                                              "action " + url("/page") + " other main", "start",
                                              "response " + url("/page") + " 200", "commit", "finish"));
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(WebViewFailureTest, aCancelledResponseFailsAsInterruptedByAPolicyChange) {
    delegate->decideResponse = [](const NavigationResponse&) { return NavigationResponsePolicy::cancel; };
    auto view = webView();
    loadAndWait(*view, url("/page"));

    const Error error = onlyError();
    // A refused response is reported as an error of the WebKit domain, not the URL domain.
    // Refusing an action, by contrast, ends the load without any error.
    EXPECT_EQ(error.domain, WebKitError::domain);
    EXPECT_EQ(error.code, WebKitError::frameLoadInterruptedByPolicyChange);
    EXPECT_EQ(error.failingURL, url("/page"));
    EXPECT_EQ(delegate->count("commit"), 0u);
    EXPECT_EQ(view->url(), "");
}

TEST_F(WebViewFailureTest, anErrorStatusIsStillAPageTheDelegateDecidesAbout) {
    server.get("/missing", LoopbackServer::text(404, "<html>gone</html>", "text/html"));
    auto view = webView();
    loadAndWait(*view, url("/missing"));
    EXPECT_TRUE(delegate->errors.empty());
    ASSERT_EQ(delegate->responses.size(), 1u);
    // The status reaches the delegate through the response. As the default decision allows it, the
    // page is shown under its own address like any other.
    EXPECT_EQ(delegate->responses[0].statusCode, 404);
    EXPECT_EQ(view->url(), url("/missing"));
}

TEST_F(WebViewFailureTest, aboutBlankLoadsAnEmptyPageAtOnceAfterAsking) {
    auto view = webView();
    loadAndWait(*view, "about:blank");

    // No HTTP exchange takes place, so the response carries status 0, yet the delegate gets the
    // same sequence of calls as for a served page.
    EXPECT_THAT(delegate->events, ElementsAre("action about:blank other main", "start", "response about:blank 0",
                                              "commit", "finish"));
    EXPECT_FALSE(delegate->responses.at(0).isHTTP());
    EXPECT_EQ(view->url(), "about:blank");
    EXPECT_EQ(server.requestCount(), 0u);
}

// One policy and what follows from it. A cancelled action leaves nothing after it; an allowed one
// starts and then fails with -1002, the code for an unsupported URL.
struct SchemeCase {
    const char* name;
    NavigationActionPolicy policy;
    std::vector<std::string> tailEvents;  // after the action
};

void PrintTo(const SchemeCase& c, std::ostream* out) { *out << c.name; }

class OtherSchemeTest : public WebViewFailureTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(OtherSchemeTest, anAddressThatIsNotHttpIsAskedAndNeverSent) {
    delegate->decideAction = [&](const NavigationAction&) { return GetParam().policy; };
    auto view = webView();
    loadAndWait(*view, "tel:+4712345678");

    std::vector<std::string> expected{"action tel:+4712345678 other main"};
    // Puts the case's events behind the shared first one: the allowed case expects action, start,
    // failProvisional, the cancelled case the action alone.
    expected.insert(expected.end(), GetParam().tailEvents.begin(), GetParam().tailEvents.end());
    EXPECT_EQ(delegate->events, expected);
    EXPECT_EQ(server.requestCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Policies, OtherSchemeTest,
    ::testing::Values(SchemeCase{"cancelled", NavigationActionPolicy::cancel, {}},
                      SchemeCase{"allowed", NavigationActionPolicy::allow,
                                 {"start", "failProvisional NSURLErrorDomain -1002"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebViewFailureTest, aWebViewDroppedByItsDelegateWhenFinishedEndsCleanly) {
    std::weak_ptr<WebView> watched;
    {
        auto view = makeWebView();
        watched = view;
        // Drops the fixture's pointer from inside the view's own callback. The local pointer is
        // gone by then, as the block has ended before the queue runs, so the test holds no other
        // owner.
        delegate->onFinish = [this](WebView&) { webViews.clear(); };
        view->load(URLRequest::withURL(url("/page")));
    }
    // Waits on the weak pointer, because waitUntilIdle would need a view that still exists.
    ASSERT_TRUE(env.queue().runUntil([&] { return watched.expired(); }, 20));
    EXPECT_EQ(delegate->count("finish"), 1u);
    EXPECT_TRUE(env.queue().settle(10));
}

TEST_F(WebViewFailureTest, aWebViewDestroyedWhileLoadingTellsNobody) {
    {
        auto view = makeWebView();
        view->load(URLRequest::withURL(url("/slow")));
        waitForRequestTo("/slow");
        // The local pointer still owns the view here, so it is destroyed at the end of the block,
        // with its request unanswered.
        webViews.clear();
    }
    EXPECT_TRUE(env.queue().settle(20));
    // The prefix also matches failProvisional lines, so this rules out both kinds of failure.
    EXPECT_EQ(delegate->count("fail"), 0u);
    EXPECT_EQ(delegate->count("response"), 0u);
}

}  // namespace
}  // namespace platform
