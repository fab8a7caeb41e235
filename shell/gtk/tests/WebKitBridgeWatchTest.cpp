/*
 * Loads pages from two loopback servers into a web view and checks which jockey: addresses reach
 * the navigation delegate, and which document each is attributed to. The servers share a host but
 * not a port, so their pages are of different origins. The fixture's constructor registers the
 * routes and starts both servers. A test then loads a page, pumps the main loop until the expected
 * traffic has been seen, and filters the delegate's recorded actions down to the bridge ones.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GtkPlatformFixture.h"
#include "support/LoopbackServer.h"

namespace {

using gtk_testing::RecordingDelegate;
using testing_support::LoopbackServer;

// Sends a bridge address the way the page library does: a hidden frame pointed at it.
std::string sendingScript(const std::string& address, const std::string& afterwards = "") {
    // Both arguments are pasted in unescaped, so a single quote in the address would end the
    // script's string. The afterwards code runs in the same script, once the frame is attached.
    return "<script>var f = document.createElement('iframe'); f.style.display = 'none'; f.src = '" + address +
           "'; document.documentElement.appendChild(f);" + afterwards + "</script>";
}

// A carrier page that sends one bridge address itself and embeds a page of another origin (the
// carrier's host on another port) that sends its own.
class WebKitBridgeWatchTest : public gtk_testing::GtkPlatformFixture {
protected:
    WebKitBridgeWatchTest() {
        // The image request for /sent follows the foreign page's own bridge attempt, so its
        // arrival at the server proves that the attempt was made.
        foreign.get("/frame", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body>" +
                                     sendingScript("jockey://event/9?foreign",
                                                   "new Image().src = '" + foreign.url("/sent") + "';") +
                                     "</body></html>",
                                 "text/html");
        });
        foreign.get("/sent", LoopbackServer::text(200, "", "image/gif"));
        foreign.get("/page", LoopbackServer::text(200, "<html><body>" + sendingScript("jockey://event/7?other-port") +
                                                           "</body></html>", "text/html"));
        foreign.start();
        server.get("/page", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><body><iframe src='" + foreign.url("/frame") + "'></iframe>" +
                                     sendingScript("jockey://event/1?carrier") + "</body></html>",
                                 "text/html");
        });
        server.start();
    }

    // Returns copies in the order they were recorded, so the result does not change while the
    // delegate records more.
    std::vector<platform::NavigationAction> bridgeActions(const RecordingDelegate& delegate) const {
        std::vector<platform::NavigationAction> found;
        for (const auto& action : delegate.actions) {
            if (action.request.url.starts_with("jockey:")) found.push_back(action);
        }
        return found;
    }

    bool sawRequestFor(const LoopbackServer& peer, const std::string& path) const {
        for (const auto& request : peer.requests()) {
            if (request.path == path) return true;
        }
        return false;
    }

    LoopbackServer server;
    LoopbackServer foreign;
};

TEST_F(WebKitBridgeWatchTest, onlyTheTopDocumentsOwnBridgeAddressesReachTheDelegateWithTheirSender) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto webView = makeWebView();
    webView->setNavigationDelegate(delegate);
    webView->load(platform::URLRequest::withURL(server.url("/page")));
    // Waiting for /sent as well keeps the test from passing merely because the embedded page had
    // not run yet.
    ASSERT_TRUE(runUntil([&] { return !bridgeActions(*delegate).empty() && sawRequestFor(foreign, "/sent"); }));
    // The condition never holds, so this only lets time pass, giving a late second action the
    // chance to arrive before the count is checked.
    runUntil([] { return false; }, 0.5);

    const auto actions = bridgeActions(*delegate);
    // Two addresses were sent, event/1 by the carrier and event/9 by the embedded page; only the
    // first may be here.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].request.url, "jockey://event/1?carrier");
    ASSERT_TRUE(actions[0].source);
    EXPECT_EQ(actions[0].source->documentURL, server.url("/page"));
    EXPECT_TRUE(actions[0].source->isMainFrame);
}

TEST_F(WebKitBridgeWatchTest, aPageOnAnotherPortIsNamedAsItsOwnSender) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto webView = makeWebView();
    webView->setNavigationDelegate(delegate);
    webView->load(platform::URLRequest::withURL(foreign.url("/page")));
    ASSERT_TRUE(runUntil([&] { return !bridgeActions(*delegate).empty(); }));
    const auto actions = bridgeActions(*delegate);
    ASSERT_EQ(actions.size(), 1u);
    ASSERT_TRUE(actions[0].source);
    // Here the foreign server's page is the top document, so its address is delivered, and the
    // source has to show that server's port.
    EXPECT_EQ(actions[0].source->documentURL, foreign.url("/page"));
}

}  // namespace
