#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/NavigationDelegate.h"
#include "platform/web/WebView.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedPage.h"
#include "support/TestEnvironment.h"

namespace web_test {

// Answers navigations as the web screens do: every address goes to the bridge first, and
// what the bridge handled is cancelled.
class BridgeDelegate : public platform::NavigationDelegate {
public:
    struct Answer {
        std::string url;
        bool allowed;
    };
    std::vector<Answer> answers;

    void decidePolicyForNavigationAction(platform::WebView& webView, const platform::NavigationAction& action,
                                         std::function<void(platform::NavigationActionPolicy)> decisionHandler) override;
};

// A hosted page on a loopback server, shown in a headless web view whose scripts a scripted
// page plays.
struct HostedPage {
    std::shared_ptr<platform::WebView> webView;
    std::shared_ptr<testing_support::ScriptedPage> page;
};

class WebShellTest : public ::testing::Test {
protected:
    static constexpr const char* receivePath = "/sporing/receive.html";

    testing_support::TestEnvironment env;
    testing_support::LoopbackServer server;
    std::shared_ptr<BridgeDelegate> delegate = std::make_shared<BridgeDelegate>();
    std::vector<HostedPage> pages;

    void SetUp() override;
    void TearDown() override;

    // A web view showing the page at the path of the loopback server (127.0.0.1, one of the
    // build settings' hosts).
    HostedPage openPage(const std::string& path = receivePath);
    // Runs the main queue until nothing is due and no transfer is outstanding.
    void settle();
};

}  // namespace web_test
