/*
 * Checks three helpers: composing and registering the user agent, evaluating a script
 * synchronously, and pinning a web view to its container. The script tests open a hosted page,
 * give it a prepared answer or error for an exact script text, then call the helper on that page's
 * web view. What is registered in TrakkoUserAgent by one web view is what a later one sends, so
 * the user agent tests follow that order. The last test needs no page and builds its own
 * environment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WebShellTest.h"
#include "platform/Environment.h"
#include "platform/UserDefaults.h"
#include "platform/net/Error.h"
#include "platform/screen/LayoutConstraint.h"
#include "services/DebugLog.h"
#include "web/WebViewFillView.h"
#include "web/WebViewScriptEvaluation.h"
#include "web/WebViewUserAgent.h"

namespace web_test {
namespace {

using nlohmann::json;

class WebViewUserAgentTest : public WebShellTest {
protected:
    // Goes into the fixture's pages with a null page, so no prepared answers stand behind this web
    // view, unlike one from openPage().
    std::shared_ptr<platform::WebView> blankWebView() {
        auto webView = std::make_shared<platform::WebView>();
        pages.push_back({webView, nullptr});
        return webView;
    }
};

TEST_F(WebViewUserAgentTest, theUserAgentAddsTheBundleVersionAndAppNameToTheEnginesOwn) {
    auto hosted = openPage();
    // A made-up engine text lets the whole composed string be compared literally, whatever engine
    // runs the test.
    hosted.page->answer("navigator.userAgent", "Mozilla/5.0 Engine");
    rvn_setTrakkoUserAgent(*hosted.webView);

    EXPECT_EQ(TrakkoUserAgent::registered(), "Mozilla/5.0 Engine Trakko/100 RavnorApp/RavnorApp");
    // Registering must leave no "UserAgent" key behind in the user defaults.
    EXPECT_EQ(platform::Environment::current().userDefaults().dictionaryRepresentation().count("UserAgent"), 0u);
}

TEST_F(WebViewUserAgentTest, aThrowAwayWebViewReportsTheEnginesUserAgentAndLaterWebViewsSendTheComposedOne) {
    auto throwAway = blankWebView();
    rvn_setTrakkoUserAgent(*throwAway);
    // The expected text starts from what this engine itself reports, since no page answers for it
    // here.
    const std::string expected = throwAway->userAgent() + " Trakko/100 RavnorApp/RavnorApp";
    EXPECT_EQ(TrakkoUserAgent::registered(), expected);

    auto later = std::make_shared<platform::WebView>();
    // Applied before load(), because the check is on the header of the request that the load
    // sends.
    rvn_applyTrakkoUserAgent(*later);
    later->load(platform::URLRequest::withURL(server.url(receivePath)));
    // Loading needs the queue to turn; the server's last request is read after the load has ended.
    EXPECT_TRUE(env.queue().runUntil([&] { return !later->isLoading(); }, 20));
    EXPECT_EQ(server.lastRequest().header("User-Agent"), expected);
}

TEST_F(WebViewUserAgentTest, withoutTheEnginesUserAgentOnlyTheAppPartIsUsed) {
    // With no engine text the result starts directly with "Trakko/", without a leading space. A
    // missing version, in the next case, shows up as the literal "(null)" instead of dropping the
    // part.
    EXPECT_EQ(TrakkoUserAgent::compose(std::nullopt, "7", "RavnorApp"), "Trakko/7 RavnorApp/RavnorApp");
    EXPECT_EQ(TrakkoUserAgent::compose("E/1", std::nullopt, "R"), "E/1 Trakko/(null) RavnorApp/R");
}

TEST_F(WebViewUserAgentTest, aScriptsResultIsGivenAsText) {
    auto hosted = openPage();
    // The pairs worth noting: true becomes "1" and not "true", null becomes no value at all and
    // not the text "null", and an array becomes compact JSON.
    const std::vector<std::pair<json, std::optional<std::string>>> cases{
        {"text", "text"}, {42, "42"}, {true, "1"}, {nullptr, std::nullopt}, {json::array({1, 2}), "[1,2]"}};
    for (const auto& [result, expected] : cases) {
        hosted.page->answer("answer()", result);
        EXPECT_EQ(stringByEvaluatingJavaScriptFromString(*hosted.webView, "answer()"), expected) << result.dump();
    }
}

TEST_F(WebViewUserAgentTest, aFailedScriptGivesNoneAndIsLogged) {
    std::vector<std::string> lines;
    DebugLog::shared().setObserver([&lines](const std::string& text) { lines.push_back(text); });
    auto hosted = openPage();
    hosted.page->answerWithError("broken()", platform::Error{"WKErrorDomain", 4, "ReferenceError: broken"});
    EXPECT_EQ(stringByEvaluatingJavaScriptFromString(*hosted.webView, "broken()"), std::nullopt);
    // The observer holds a reference to the local lines, so it is taken off before the first
    // ASSERT, which may leave the test early.
    DebugLog::shared().setObserver({});
    // ASSERT and not EXPECT, because back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("evaluateJavaScript error : ReferenceError: broken"), std::string::npos) << lines.back();
}

TEST_F(WebViewUserAgentTest, theMainQueueKeepsTurningWhileTheEvaluationWaits) {
    auto hosted = openPage();
    hosted.page->holdAnswers();
    hosted.page->answer("slow()", "done");
    bool ranMeanwhile = false;
    // The answer is held until this task runs, and the task can run only if the evaluation turns
    // the queue while it waits. An evaluation that merely blocked would never see "done".
    env.queue().post([&] {
        ranMeanwhile = true;
        hosted.page->releaseAnswers();
    });
    EXPECT_EQ(stringByEvaluatingJavaScriptFromString(*hosted.webView, "slow()"), "done");
    EXPECT_TRUE(ranMeanwhile);
}

TEST_F(WebViewUserAgentTest, aPageThatNeverAnswersGivesNoneAfterTheTimeLimit) {
    auto hosted = openPage();
    hosted.page->holdAnswers();
    EXPECT_EQ(stringByEvaluatingJavaScriptFromString(*hosted.webView, "never()", 0.05), std::nullopt);
    // The late answer finds nobody waiting.
    hosted.page->releaseAnswers();
    // Lets the released answer arrive while the page still exists, so that a late completion is
    // exercised within this test.
    settle();
}

TEST(WebViewFillViewTest, pinsTheFourEdgesToTheContainer) {
    testing_support::TestEnvironment env;
    auto container = std::make_shared<platform::View>(platform::Rect{0, 0, 320, 480});
    auto webView = std::make_shared<platform::WebView>();
    container->addSubview(webView);
    rvn_fillView(*webView, *container);

    using Attribute = platform::LayoutConstraint::Attribute;
    // The order matters: constraint i is compared with edge i, so rvn_fillView must add top,
    // bottom, left and right in this sequence.
    const std::vector<Attribute> edges{Attribute::top, Attribute::bottom, Attribute::left, Attribute::right};
    // Stops here on a wrong count, since the loop below indexes the constraints without checking.
    ASSERT_EQ(container->constraints().size(), 4u);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const auto& constraint = container->constraints()[i];
        EXPECT_EQ(constraint->firstItem(), webView);
        EXPECT_EQ(constraint->secondItem(), container);
        EXPECT_EQ(constraint->firstAttribute(), edges[i]);
        EXPECT_EQ(constraint->secondAttribute(), edges[i]);
        EXPECT_EQ(constraint->relation(), platform::LayoutConstraint::Relation::equal);
        EXPECT_EQ(constraint->multiplier(), 1);
        EXPECT_EQ(constraint->constant(), 0);
    }
}

}  // namespace
}  // namespace web_test
