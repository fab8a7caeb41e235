#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gtk/platform/MainLoopSource.h"
#include "platform/Environment.h"
#include "platform/web/NavigationDelegate.h"
#include "platform/web/WebView.h"

namespace gtk_testing {

// A platform environment on the real clock whose main queue the GLib loop drives, with web
// views on WebKitGTK.
class GtkPlatformFixture : public testing::Test {
protected:
    GtkPlatformFixture();
    ~GtkPlatformFixture() override;

    bool runUntil(const std::function<bool()>& condition, double seconds = 20);
    std::shared_ptr<platform::WebView> makeWebView(platform::WebViewConfiguration configuration = {});

    std::unique_ptr<platform::Environment> environment;
    std::unique_ptr<platform::gtk::MainLoopSource> loop;
};

// Records what a web view tells its delegate, in order, and answers decisions as told.
class RecordingDelegate : public platform::NavigationDelegate {
public:
    void decidePolicyForNavigationAction(platform::WebView&, const platform::NavigationAction& action,
                                         std::function<void(platform::NavigationActionPolicy)> decide) override;
    void decidePolicyForNavigationResponse(platform::WebView&, const platform::NavigationResponse& response,
                                           std::function<void(platform::NavigationResponsePolicy)> decide) override;
    void didStartProvisionalNavigation(platform::WebView&) override { calls.push_back("start"); }
    void didCommitNavigation(platform::WebView&) override { calls.push_back("commit"); }
    void didFinishNavigation(platform::WebView&) override;
    void didFailProvisionalNavigation(platform::WebView&, const platform::Error& error) override;
    void didFailNavigation(platform::WebView&, const platform::Error& error) override;

    bool ended() const { return finished || failure.has_value(); }

    std::vector<std::string> calls;
    std::vector<platform::NavigationAction> actions;
    std::vector<platform::NavigationResponse> responses;
    std::function<bool(const platform::NavigationAction&)> allowAction = [](const auto&) { return true; };
    bool allowResponses = true;
    bool finished = false;
    std::optional<platform::Error> failure;
    // Cookies of the web view's pool when it heard that the page finished.
    std::vector<std::string> cookiesAtFinish;
};

}  // namespace gtk_testing
