/*
 * Gives the received-parcels tests a logged-in launch, page navigation and searches through what
 * the harness recorded. The launch comes first, since the page helpers need the web view it
 * creates. The searches read the records as they stand when called, so a test settles the
 * application before it counts or compares.
 */
#include "RVNConsignmentTest.h"

#include "app/KDVAppDelegate.h"
#include "auth/RVNOAuthClient.h"
#include "platform/Application.h"
#include "platform/screen/TabBar.h"
#include "platform/screen/Window.h"
#include "platform/web/HeadlessPage.h"

namespace consignment_test {

// The user is stored before the launch, so the application already finds the login when it starts.
void RVNConsignmentTest::launchLoggedIn(const platform::ApplicationLaunchOptions& options) {
    ASSERT_TRUE(app.storeLoggedInUser());
    ASSERT_TRUE(app.launch(options));
    ASSERT_TRUE(screen());
}

std::string RVNConsignmentTest::logoutPath() const { return "/id/logout/" + RVNOAuthClient::clientID(); }

std::string RVNConsignmentTest::receivePageAddress() const { return app.carrier().baseURL() + receivePagePath; }

void RVNConsignmentTest::pageNavigates(const std::string& url, platform::NavigationType type) {
    // Drives the application's own web view, so the navigation passes through the screen's
    // delegate.
    platform::HeadlessPage(webView()).pageNavigates(url, type);
    EXPECT_TRUE(app.settle());
}

std::size_t RVNConsignmentTest::firstRequestIndex(const std::string& path) const {
    const auto all = app.carrier().requests();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].path == path) return i;
    }
    // A missing path thus sorts after every recorded one: with five requests the result is 5.
    return all.size();
}

std::vector<std::string> RVNConsignmentTest::debugLinesContaining(const std::string& text) const {
    std::vector<std::string> found;
    for (const auto& line : app.debugLines()) {
        if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
}

std::vector<std::string> RVNConsignmentTest::remoteLinesContaining(const std::string& text) const {
    std::vector<std::string> found;
    for (const auto& line : app.remoteLogLines()) {
        if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
}

std::vector<std::string> RVNConsignmentTest::shortcutTypes() const {
    std::vector<std::string> types;
    for (const auto& item : platform::Application::sharedApplication().shortcutItems()) types.push_back(item.type);
    return types;
}

// Names the last screen of the presented chain, or gives an empty string when nothing is
// presented.
std::string RVNConsignmentTest::frontScreenName() const {
    const auto chain = app.presented();
    return chain.empty() ? std::string() : chain.back()->className();
}

// The tab bar sits above the screen's bottom edge (hidden, it is moved below it).
bool RVNConsignmentTest::tabBarShown() const {
    const auto tabs = app.tabs();
    // Without tabs or a window the answer is false, and the frame is not read.
    const auto* window = app.delegate().window().get();
    return tabs && window && tabs->tabBar().frame().y() < window->bounds().height();
}

}  // namespace consignment_test
