/*
 * Drives a web view against a loopback server and checks what an application sees of it: the order
 * of delegate calls, error codes, script results, user agent, user scripts and cookies. Work in
 * the engine is asynchronous, so the helpers start an operation and then pump the main loop with
 * runUntil until a callback or a recorded delegate call shows that it is done. The
 * RecordingDelegate is the shared record: it steers the policy answers and keeps the calls that
 * the tests compare. It has to be set on the view before the load starts.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GtkPlatformFixture.h"
#include "gtk/platform/WebKitEngine.h"
#include "platform/web/WebKitError.h"
#include "support/LoopbackServer.h"

namespace {

using gtk_testing::RecordingDelegate;
using testing_support::LoopbackServer;

// The link serves the click test, and window.answer mixes an object, an array, a number, a string
// and null to exercise the conversion to JSON.
constexpr const char* linkPage =
    "<html><head><title>Links</title></head><body><a id='next' href='/next'>next</a>"
    "<script>window.answer = {a: [1, 'two'], b: null};</script></body></html>";

class WebKitEngineTest : public gtk_testing::GtkPlatformFixture {
protected:
    WebKitEngineTest() {
        server.get("/page", LoopbackServer::text(200, linkPage, "text/html"));
        server.get("/next", LoopbackServer::text(200, "<title>Next</title>", "text/html"));
        server.get("/cookie", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("Set-Cookie", "session=s1; Path=/; HttpOnly");
            response.set_content("<title>Cookie</title>", "text/html");
        });
        server.get("/agent", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("<title>" + request.get_header_value("User-Agent") + "</title>", "text/html");
        });
        // The answer is held back long enough for a short timeout or a stop to end the load first.
        server.get("/slow", server.delayed(5, LoopbackServer::text(200, "late", "text/html")));
        server.get("/dropped", LoopbackServer::droppedMidAnswer(100000, "<html>half"));
        server.start();
    }

    // Returns once the load has ended either way, or when runUntil gives up. The outcome is not
    // checked here, so callers assert finished or failure on their delegate.
    std::shared_ptr<platform::WebView> loaded(const std::string& path, const std::shared_ptr<RecordingDelegate>& delegate,
                                              platform::WebViewConfiguration configuration = {}) {
        auto webView = makeWebView(std::move(configuration));
        webView->setNavigationDelegate(delegate);
        webView->load(platform::URLRequest::withURL(server.url(path)));
        runUntil([&] { return delegate->ended(); });
        return webView;
    }

    // Turns the callback interface into a blocking call by pumping the main loop until the answer
    // is in. The value starts as JSON null, so a null result alone does not tell a script's null
    // from a failure; pass error to tell them apart.
    nlohmann::json evaluate(platform::WebView& webView, const std::string& script, std::optional<platform::Error>* error = nullptr) {
        bool done = false;
        nlohmann::json value;
        webView.evaluateJavaScript(script, [&](nlohmann::json result, std::optional<platform::Error> failure) {
            value = std::move(result);
            if (error) *error = failure;
            done = true;
        });
        runUntil([&] { return done; });
        return value;
    }

    // The engine tells a page's title on its own, not necessarily before the load finishes.
    std::string titleOf(platform::WebView& webView) {
        // Meant for pages that have a title: without one the wait runs out and the result is
        // empty.
        runUntil([&] { return !webView.title().empty(); });
        return webView.title();
    }

    LoopbackServer server;
};

TEST_F(WebKitEngineTest, aLoadAsksTheActionAndTheResponseThenCommitsAndFinishesInOrder) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto webView = loaded("/page", delegate);
    ASSERT_TRUE(delegate->finished);
    // The whole list is compared, so an extra or repeated call fails the test just as a wrong
    // order does.
    const std::vector<std::string> expected{"action " + server.url("/page"), "start", "response 200", "commit", "finish"};
    EXPECT_EQ(delegate->calls, expected);
    EXPECT_EQ(webView->url(), server.url("/page"));
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(titleOf(*webView), "Links");
}

TEST_F(WebKitEngineTest, aClickedLinkIsToldApartFromAScriptNavigation) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto webView = loaded("/page", delegate);
    // The first load left this flag true; without the reset the next wait would end at once and
    // look at the old action.
    delegate->finished = false;
    evaluate(*webView, "document.getElementById('next').click()");
    ASSERT_TRUE(runUntil([&] { return delegate->finished; }));
    // The actions pile up over the view's life, so the newest one is the last.
    EXPECT_EQ(delegate->actions.back().navigationType, platform::NavigationType::linkActivated);
    delegate->finished = false;
    // The view is on /next by now, so this leads to a different page and is a real navigation.
    evaluate(*webView, "location.href = '/page'");
    ASSERT_TRUE(runUntil([&] { return delegate->finished; }));
    EXPECT_EQ(delegate->actions.back().navigationType, platform::NavigationType::other);
}

TEST_F(WebKitEngineTest, aCancelledActionLoadsNothingAndACancelledResponseIsAPolicyInterruption) {
    auto refusing = std::make_shared<RecordingDelegate>();
    refusing->allowAction = [](const auto&) { return false; };
    auto first = makeWebView();
    first->setNavigationDelegate(refusing);
    first->load(platform::URLRequest::withURL(server.url("/page")));
    ASSERT_TRUE(runUntil([&] { return !refusing->actions.empty(); }));
    // Pumps for the full half second, since a wrongly started load would show itself only through
    // later calls. The exact comparison below then allows nothing after the refused action.
    runUntil([] { return false; }, 0.5);
    EXPECT_EQ(refusing->calls, std::vector<std::string>{"action " + server.url("/page")});
    EXPECT_EQ(first->url(), "");

    auto interrupted = std::make_shared<RecordingDelegate>();
    // The action is still allowed, so the request goes out and the load is broken off only when
    // the response is judged. Unlike the refused action above, this one is reported as a failure.
    interrupted->allowResponses = false;
    loaded("/page", interrupted);
    ASSERT_TRUE(interrupted->failure);
    EXPECT_EQ(interrupted->failure->domain, platform::WebKitError::domain);
    EXPECT_EQ(interrupted->failure->code, platform::WebKitError::frameLoadInterruptedByPolicyChange);
}

// One row of the failure table. The address is a function because the rows are built before a
// fixture exists, when the server's port is not yet known; the test calls it with its own running
// server.
struct FailureCase {
    const char* name;
    std::function<std::string(LoopbackServer&)> address;
    double timeout;
    bool stopAtOnce;
    long code;
};

// Adds the parameter to the ordinary fixture, so the failure cases use the same routes and
// helpers.
class WebKitEngineFailures : public WebKitEngineTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(WebKitEngineFailures, loadFailuresCarryThePlatformCode) {
    const FailureCase& failure = GetParam();
    auto delegate = std::make_shared<RecordingDelegate>();
    auto webView = makeWebView();
    webView->setNavigationDelegate(delegate);
    platform::URLRequest request = platform::URLRequest::withURL(failure.address(server));
    request.timeoutInterval = failure.timeout;
    webView->load(request);
    if (failure.stopAtOnce) {
        // Stopping waits for the start call, so that there is a load under way to cancel.
        runUntil([&] { return std::count(delegate->calls.begin(), delegate->calls.end(), "start") > 0; });
        webView->stopLoading();
    }
    ASSERT_TRUE(runUntil([&] { return delegate->failure.has_value(); })) << failure.name;
    EXPECT_EQ(delegate->failure->code, failure.code) << failure.name << ": " << delegate->failure->failureReason;
    // A failed load must not be reported as finished too.
    EXPECT_FALSE(delegate->finished);
}

// Created at first use and kept until the process exits, so the port object outlives the load that
// uses its address.
LoopbackServer::RefusingPort& refusingPort() {
    static LoopbackServer::RefusingPort port;
    return port;
}

// Only the first row has a short limit: 0.5 runs out before /slow answers. The others get 60, so
// that the timeout cannot come before the cancellation, the dropped connection or the refusal they
// are about.
INSTANTIATE_TEST_SUITE_P(
    Codes, WebKitEngineFailures,
    testing::Values(FailureCase{"timed out", [](LoopbackServer& s) { return s.url("/slow"); }, 0.5, false,
                                platform::URLErrorCode::timedOut},
                    FailureCase{"cancelled", [](LoopbackServer& s) { return s.url("/slow"); }, 60, true,
                                platform::URLErrorCode::cancelled},
                    FailureCase{"connection lost", [](LoopbackServer& s) { return s.url("/dropped"); }, 60, false,
                                platform::URLErrorCode::networkConnectionLost},
                    FailureCase{"refused", [](LoopbackServer&) { return refusingPort().url("/"); }, 60, false,
                                platform::URLErrorCode::cannotConnectToHost}),
    [](const testing::TestParamInfo<FailureCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "timed
        // out" becomes "timed_out".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(WebKitEngineTest, scriptsAnswerWithJsonValuesAndThrownErrors) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto webView = loaded("/page", delegate);
    EXPECT_EQ(evaluate(*webView, "window.answer"), nlohmann::json::parse(R"({"a": [1, "two"], "b": null})"));
    // JSON has no undefined, so it arrives as null.
    EXPECT_EQ(evaluate(*webView, "undefined"), nullptr);
    std::optional<platform::Error> error;
    evaluate(*webView, "throw new Error('broken')", &error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, platform::WebKitError::scriptDomain);
}

TEST_F(WebKitEngineTest, theCustomUserAgentIsSentAndSeenByThePage) {
    auto webView = makeWebView();
    // Set before the load so that the page request already carries it. The /agent route puts the
    // received header into the title, so the title shows what was sent and the scripts show what
    // the page reads.
    webView->setCustomUserAgent("Trakko-Test/1.0");
    auto delegate = std::make_shared<RecordingDelegate>();
    webView->setNavigationDelegate(delegate);
    webView->load(platform::URLRequest::withURL(server.url("/agent")));
    ASSERT_TRUE(runUntil([&] { return delegate->ended(); }));
    EXPECT_EQ(titleOf(*webView), "Trakko-Test/1.0");
    EXPECT_EQ(evaluate(*webView, "navigator.userAgent"), "Trakko-Test/1.0");
    // The bare expression can be answered without a web process, as the next test shows; this one
    // has the same value but a different script text.
    EXPECT_EQ(evaluate(*webView, "String(navigator.userAgent)"), "Trakko-Test/1.0") << "as the page itself sees it";
    EXPECT_EQ(webView->userAgent(), "Trakko-Test/1.0");
}

// The throw-away view that only tells its user agent: answered without a web process, and
// with what a loaded page of the same engine sees.
TEST_F(WebKitEngineTest, aViewThatNeverLoadedTellsItsUserAgentWithoutAWebProcess) {
    int launched = 0;
    // WebKitGTK emits this signal when it is about to launch a web process, so the handler counts
    // launches. The swapped connection passes the counter as the first argument, and the unary
    // plus turns the lambda into the plain function pointer that G_CALLBACK needs.
    const gulong watch = g_signal_connect_swapped(webkit_web_context_get_default(), "initialize-web-process-extensions",
                                                  G_CALLBACK(+[](int* count) { ++*count; }), &launched);
    auto fresh = makeWebView();
    const nlohmann::json told = evaluate(*fresh, "navigator.userAgent");
    auto custom = makeWebView();
    custom->setCustomUserAgent("Trakko-Test/2.0");
    // The surrounding spaces and the semicolon must not keep the expression from being answered
    // without a process.
    EXPECT_EQ(evaluate(*custom, " navigator.userAgent ;"), "Trakko-Test/2.0");
    EXPECT_EQ(launched, 0);

    auto delegate = std::make_shared<RecordingDelegate>();
    auto webView = loaded("/page", delegate);
    EXPECT_EQ(evaluate(*webView, "navigator.userAgent"), told);
    EXPECT_GT(launched, 0) << "a page that loads has its web process";
    // The default context outlives this test while the counter is a local variable, so the handler
    // must go before the function returns.
    g_signal_handler_disconnect(webkit_web_context_get_default(), watch);
}

TEST_F(WebKitEngineTest, userScriptsRunAtDocumentEndInTheMainFrame) {
    platform::WebViewConfiguration configuration;
    // At document end the document's readyState is "interactive", so the title records when the
    // script ran: a run after the load had completed would leave "changed complete".
    configuration.userScripts.push_back({"document.title = 'changed ' + document.readyState;",
                                         platform::UserScript::InjectionTime::atDocumentEnd, true});
    auto delegate = std::make_shared<RecordingDelegate>();
    auto webView = loaded("/page", delegate, configuration);
    ASSERT_TRUE(delegate->finished);
    // The title reaches the UI process on its own message, which may follow the load's end.
    runUntil([&] { return webView->title() == "changed interactive"; });
    EXPECT_EQ(webView->title(), "changed interactive");
}

TEST_F(WebKitEngineTest, cookiesArePoolWideAndInThePoolStoreWhenThePageFinishes) {
    // Views share cookies through the pool in their configuration. The setter, sibling and checker
    // loads below all use this one.
    auto pool = std::make_shared<platform::ProcessPool>(environment->clock());
    platform::WebViewConfiguration shared;
    shared.processPool = pool;
    auto setter = std::make_shared<RecordingDelegate>();
    loaded("/cookie", setter, shared);
    // The names were noted when the finish call came, so the cookie must be in the store by then
    // and not some time later.
    EXPECT_EQ(setter->cookiesAtFinish, std::vector<std::string>{"session"});

    auto sibling = std::make_shared<RecordingDelegate>();
    auto siblingView = loaded("/page", sibling, shared);
    EXPECT_EQ(evaluate(*siblingView, "document.cookie"), "") << "HttpOnly stays out of scripts";
    // An empty document.cookie would also fit a lost cookie, so the request header is checked as
    // well.
    server.get("/check", LoopbackServer::echo());
    auto checker = std::make_shared<RecordingDelegate>();
    loaded("/check", checker, shared);
    EXPECT_EQ(server.lastRequest().header("Cookie"), "session=s1");

    auto other = std::make_shared<RecordingDelegate>();
    // The default configuration does not name the shared pool, so session=s1 must not be sent.
    loaded("/check", other);
    EXPECT_EQ(server.lastRequest().header("Cookie"), "") << "another pool has its own cookies";
}

}  // namespace
