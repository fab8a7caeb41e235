/*
 * Turns delegate calls into lines of text and creates the web views whose loads produce them. A
 * load started by loadAndWait calls back into the one RecordingDelegate that all views of a
 * fixture share, so events of several views end up in a single list in order of arrival. The main
 * queue moves only while a test runs it, which waitUntilIdle does until the load is over.
 */
#include "WebViewFixture.h"

namespace platform {

const char* navigationTypeName(NavigationType type) {
    switch (type) {
        case NavigationType::linkActivated: return "linkActivated";
        case NavigationType::formSubmitted: return "formSubmitted";
        case NavigationType::backForward: return "backForward";
        case NavigationType::reload: return "reload";
        case NavigationType::formResubmitted: return "formResubmitted";
        case NavigationType::other: return "other";
    }
    // Reached only by a value outside the enumerators. With no default label, a compiler can still
    // warn when a new enumerator is not handled.
    return "?";
}

void RecordingDelegate::decidePolicyForNavigationAction(WebView&, const NavigationAction& action,
                                                        std::function<void(NavigationActionPolicy)> decisionHandler) {
    // Recorded before the answer is given, so that whatever the answer sets off comes later in the
    // list.
    actions.push_back(action);
    events.push_back("action " + action.request.url + " " + navigationTypeName(action.navigationType) +
                     (action.targetsMainFrame ? " main" : " sub"));
    if (auto policy = decideAction(action)) {
        decisionHandler(*policy);
    } else {
        // Without a decision the navigation stays pending until the test calls the kept handler.
        heldActions.push_back(std::move(decisionHandler));
    }
}

void RecordingDelegate::decidePolicyForNavigationResponse(WebView&, const NavigationResponse& response,
                                                          std::function<void(NavigationResponsePolicy)> decisionHandler) {
    responses.push_back(response);
    events.push_back("response " + response.url + " " + std::to_string(response.statusCode));
    // Must hold a callable: unlike onFinish it is not checked, and calling an empty std::function
    // throws.
    if (auto policy = decideResponse(response)) {
        decisionHandler(*policy);
    } else {
        heldResponses.push_back(std::move(decisionHandler));
    }
}

void RecordingDelegate::didFinishNavigation(WebView& webView) {
    events.push_back("finish");
    // Stays the last step, since the callback may release the view and leave the reference
    // dangling.
    if (onFinish) onFinish(webView);
}

void RecordingDelegate::didFailProvisionalNavigation(WebView&, const Error& error) {
    errors.push_back(error);
    events.push_back("failProvisional " + error.domain + " " + std::to_string(error.code));
}

void RecordingDelegate::didFailNavigation(WebView&, const Error& error) {
    errors.push_back(error);
    events.push_back("fail " + error.domain + " " + std::to_string(error.code));
}

// Counts by prefix, so "fail" covers "failProvisional" as well, while "failProvisional" leaves the
// plain "fail" lines out.
std::size_t RecordingDelegate::count(const std::string& prefix) const {
    std::size_t n = 0;
    for (const auto& event : events) n += event.starts_with(prefix) ? 1 : 0;
    return n;
}

void WebViewFixture::TearDown() {
    // Views go first, which ends their loads; then the queue runs what that left behind, and the
    // server stops last.
    webViews.clear();
    env.queue().settle(10);
    server.stop();
}

std::shared_ptr<WebView> WebViewFixture::makeWebView(std::shared_ptr<ProcessPool> pool) {
    WebViewConfiguration configuration;
    configuration.processPool = std::move(pool);
    auto view = std::make_shared<WebView>(configuration);
    view->setNavigationDelegate(delegate);
    // The fixture becomes a second owner, so a view lives until this list is cleared even if the
    // test lets its pointer go.
    webViews.push_back(view);
    return view;
}

std::shared_ptr<WebView> WebViewFixture::webView() { return webViews.empty() ? makeWebView() : webViews.front(); }

void WebViewFixture::waitUntilIdle(WebView& view) {
    // Returns at once for a view that is not loading, so the load must have been started before.
    ASSERT_TRUE(env.queue().runUntil([&] { return !view.isLoading(); }, 20)) << "the navigation never ended";
    ASSERT_TRUE(env.queue().settle(20)) << "work was left outstanding";
}

void WebViewFixture::loadAndWait(WebView& view, const std::string& address) {
    view.load(URLRequest::withURL(address));
    waitUntilIdle(view);
}

void WebViewFixture::page(const std::string& path, std::string html) {
    server.get(path, testing_support::LoopbackServer::text(200, std::move(html), "text/html; charset=utf-8"));
}

}  // namespace platform
