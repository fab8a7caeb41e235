#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/AppTestHarness.h"
#include "web/RVNConsignmentViewController.h"

namespace consignment_test {

inline constexpr const char* loginPagePath = "/id/api/oauth/authorizations/new";
inline constexpr const char* tokenPath = "/id/api/oauth/accesstoken";
inline constexpr const char* cookieTokensPath = "/id/api/cookie_tokens";
inline constexpr const char* unregisterPath = "/sporing/api/receive/push/unregister.json";
inline constexpr const char* receivePagePath = "/sporing/receive.html";

// The application launched against the sandbox, with the received-parcels screen at hand.
class RVNConsignmentTest : public ::testing::Test {
protected:
    testing_support::AppTestHarness app;

    // Launches with a user who logged in before.
    void launchLoggedIn(const platform::ApplicationLaunchOptions& options = {});
    std::shared_ptr<RVNConsignmentViewController> screen() const { return app.consignment(); }
    platform::WebView& webView() const { return *app.webView(); }

    std::string logoutPath() const;
    std::string receivePageAddress() const;
    // The page navigates its main frame (as a script does), then everything settles.
    void pageNavigates(const std::string& url, platform::NavigationType type = platform::NavigationType::other);
    // The index of the first recorded request for the path among all the sandbox received
    // (requests.size() when there is none).
    std::size_t firstRequestIndex(const std::string& path) const;
    std::vector<std::string> debugLinesContaining(const std::string& text) const;
    std::vector<std::string> remoteLinesContaining(const std::string& text) const;
    std::vector<std::string> shortcutTypes() const;
    std::string frontScreenName() const;
    bool tabBarShown() const;
};

}  // namespace consignment_test
