#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/NavigationDelegate.h"
#include "platform/web/WebView.h"
#include "support/LoopbackServer.h"
#include "support/TestEnvironment.h"

namespace platform {

const char* navigationTypeName(NavigationType type);

// Records every delegate call as one line ("action <url> <type> <frame>", "start",
// "redirect", "response <url> <status>", "commit", "finish", "failProvisional <domain>
// <code>", "fail <domain> <code>") and decides as the test says.
class RecordingDelegate : public NavigationDelegate {
public:
    // The decision about an action; none keeps the handler for the test to answer later.
    std::function<std::optional<NavigationActionPolicy>(const NavigationAction&)> decideAction =
        [](const NavigationAction&) { return NavigationActionPolicy::allow; };
    std::function<std::optional<NavigationResponsePolicy>(const NavigationResponse&)> decideResponse =
        [](const NavigationResponse&) { return NavigationResponsePolicy::allow; };
    // Runs after a finished navigation was recorded.
    std::function<void(WebView&)> onFinish;

    std::vector<std::string> events;
    std::vector<NavigationAction> actions;
    std::vector<NavigationResponse> responses;
    std::vector<Error> errors;
    std::vector<std::function<void(NavigationActionPolicy)>> heldActions;
    std::vector<std::function<void(NavigationResponsePolicy)>> heldResponses;

    void decidePolicyForNavigationAction(WebView& webView, const NavigationAction& action,
                                         std::function<void(NavigationActionPolicy)> decisionHandler) override;
    void decidePolicyForNavigationResponse(WebView& webView, const NavigationResponse& response,
                                           std::function<void(NavigationResponsePolicy)> decisionHandler) override;
    void didStartProvisionalNavigation(WebView&) override { events.push_back("start"); }
    void didReceiveServerRedirectForProvisionalNavigation(WebView&) override { events.push_back("redirect"); }
    void didCommitNavigation(WebView&) override { events.push_back("commit"); }
    void didFinishNavigation(WebView& webView) override;
    void didFailProvisionalNavigation(WebView&, const Error& error) override;
    void didFailNavigation(WebView&, const Error& error) override;

    std::size_t count(const std::string& prefix) const;
};

// A test environment, a loopback server and web views with a recording delegate.
class WebViewFixture : public ::testing::Test {
protected:
    testing_support::TestEnvironment env;
    testing_support::LoopbackServer server;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::vector<std::shared_ptr<WebView>> webViews;

    void SetUp() override { server.start(); }
    void TearDown() override;

    std::shared_ptr<WebView> makeWebView(std::shared_ptr<ProcessPool> pool = nullptr);
    std::shared_ptr<WebView> webView();  // the first one, made on first use

    // Runs the main queue until the web view stopped loading and nothing is left to run.
    void waitUntilIdle(WebView& view);
    void loadAndWait(WebView& view, const std::string& url);
    std::string url(const std::string& path) const { return server.url(path); }
    // Serves a page with the given body (text/html).
    void page(const std::string& path, std::string html);
};

}  // namespace platform
