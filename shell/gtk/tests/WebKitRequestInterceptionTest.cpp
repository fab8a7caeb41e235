// The test environment's request rules on WebKitGTK's loads: the device header through the
// web-process extension, the test credential through the web view's authentication requests.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GtkPlatformFixture.h"
#include "app/SettingsStore.h"
#include "platform/Bundle.h"
#include "platform/UserDefaults.h"
#include "platform/web/URLRequest.h"
#include "sandbox/CarrierSandbox.h"
#include "services/BasicAuthenticationProtocol.h"
#include "support/LoopbackServer.h"

namespace {

using gtk_testing::RecordingDelegate;
using testing_support::LoopbackServer;

// The value that the device header must carry wherever interception applies.
constexpr const char* pushToken = "f00dcafe42";
constexpr const char* header = BasicAuthenticationProtocol::deviceHeader;

// The sandbox expects this credential on its protected pages and also hands it out through its
// settings, which startInterception copies into the bundle.
sandbox::SandboxOptions sandboxOptions() {
    sandbox::SandboxOptions options;
    options.testCredential = {"gtk123", "pw4567"};
    return options;
}

// Works with two servers: the carrier sandbox supplies the test environment and its protected
// pages, while the loopback server stands for other hosts. A test calls startInterception first,
// then load, and reads the outcome from the delegate and from the requests the servers recorded.
class WebKitRequestInterceptionTest : public gtk_testing::GtkPlatformFixture {
protected:
    WebKitRequestInterceptionTest() {
        // The image makes the page load cause a second request, which shows whether resources get
        // the header too.
        server.get("/page", LoopbackServer::text(200, "<title>Page</title><img src='/pixel'>", "text/html"));
        server.get("/pixel", LoopbackServer::text(200, "", "image/gif"));
        server.get("/hop", LoopbackServer::redirect(302, "/page"));
        server.get("/elsewhere", [](const httplib::Request&, httplib::Response& response) {
            response.status = 401;
            response.set_header("WWW-Authenticate", "Basic realm=\"other\"");
            response.set_content("<title>Locked</title>", "text/html");
        });
        server.start();
    }

    // The overrides and the token are in place before start is called. Without withToken a token
    // stored earlier stays as it is, so a test that needs none has to remove it first.
    void startInterception(bool testEnvironment, bool withToken = true, const std::string& analyticsHost = "analytics.example") {
        auto& bundle = environment->bundle();
        bundle.setInfoDictionaryOverride(TestEnvironmentSettings::testEnvironmentKey, carrier.settings().at("testEnvironment"));
        bundle.setInfoDictionaryOverride(TestEnvironmentSettings::testEnvironmentActiveKey, testEnvironment);
        bundle.setInfoDictionaryOverride(TestEnvironmentSettings::analyticsHostKey, analyticsHost);
        if (withToken) SettingsStore::rvn_setDeviceToken(std::string(pushToken));
        BasicAuthenticationProtocol().start();
    }

    // The view is kept in a member so that it outlives this call and can go on fetching the page's
    // resources. Ended covers success and failure alike, so the caller checks which it was.
    std::shared_ptr<RecordingDelegate> load(const std::string& address) {
        auto delegate = std::make_shared<RecordingDelegate>();
        webView = makeWebView();
        webView->setNavigationDelegate(delegate);
        webView->load(platform::URLRequest::withURL(address));
        EXPECT_TRUE(runUntil([&] { return delegate->ended(); })) << address;
        return delegate;
    }

    // Pumps the main loop while looking, because a resource request may reach the server after the
    // load has ended; false means the wait ran out.
    bool serverSaw(const std::string& path) {
        return runUntil([&] {
            for (const auto& request : server.requests()) {
                if (request.path == path) return true;
            }
            return false;
        });
    }

    // Looks at the first request for the path. The placeholder text keeps a request that never
    // came apart from one that came without the header.
    std::string headerOf(const std::string& path) {
        for (const auto& request : server.requests()) {
            if (request.path == path) return request.header(header);
        }
        return "(not requested)";
    }

    sandbox::CarrierSandbox carrier{sandboxOptions()};
    LoopbackServer server;
    std::shared_ptr<platform::WebView> webView;
};

TEST_F(WebKitRequestInterceptionTest, pagesTheirResourcesAndRedirectsCarryTheDeviceHeader) {
    startInterception(true);
    // One load gives three requests: /hop redirects to /page, whose image asks for /pixel.
    auto delegate = load(server.url("/hop"));
    ASSERT_TRUE(delegate->finished);
    ASSERT_TRUE(serverSaw("/pixel"));
    EXPECT_EQ(headerOf("/hop"), pushToken);
    EXPECT_EQ(headerOf("/page"), pushToken) << "the redirected request";
    EXPECT_EQ(headerOf("/pixel"), pushToken) << "the page's resource";
}

TEST_F(WebKitRequestInterceptionTest, nothingIsAddedOutsideTheTestEnvironmentWithoutATokenOrForTheAnalyticsHost) {
    struct Case {
        const char* name;
        bool testEnvironment;
        bool token;
        const char* analyticsHost;
    };
    // Each row departs from the working setup in one respect: the environment is inactive, the
    // token is absent, or the server's own host is the analytics host.
    const Case cases[] = {{"outside", false, true, "analytics.example"},
                          {"no token", true, false, "analytics.example"},
                          {"the analytics host", true, true, "localhost"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row may have stored a token, which would spoil the "no token" row.
        environment->userDefaults().remove(SettingsKeys::deviceToken);
        startInterception(c.testEnvironment, c.token, c.analyticsHost);
        // The host is spelled out as localhost so that it equals the analytics host of the last
        // row.
        auto delegate = load("http://localhost:" + std::to_string(server.port()) + "/page");
        ASSERT_TRUE(delegate->finished);
        ASSERT_TRUE(serverSaw("/pixel"));
        // Counting tells an absent header from one sent with an empty value.
        EXPECT_EQ(server.lastRequest().headerCount(header), 0u);
    }
}

TEST_F(WebKitRequestInterceptionTest, theProtectedSendPagesOpenWithTheTestCredential) {
    startInterception(true);
    for (const char* path : {"/sporing/sende/hjemlevering", "/sporing/sende/toll"}) {
        auto delegate = load(carrier.baseURL() + path);
        ASSERT_TRUE(delegate->finished) << path;
        ASSERT_FALSE(delegate->responses.empty()) << path;
        // The last response and request count, since an unanswered challenge may come before them.
        EXPECT_EQ(delegate->responses.back().statusCode, 200) << path;
        const auto requests = carrier.requests(path);
        ASSERT_FALSE(requests.empty()) << path;
        EXPECT_EQ(requests.back().header(header), pushToken) << path;
        // A result of 0 from rfind with start position 0 means that the value begins with "Basic
        // ".
        EXPECT_EQ(requests.back().header("Authorization").rfind("Basic ", 0), 0u) << path;
    }
}

TEST_F(WebKitRequestInterceptionTest, aRefusedCredentialIsCancelledAtTheThirdChallenge) {
    startInterception(true);
    auto wrong = carrier.settings().at("testEnvironment");
    wrong["password"] = "not-it";
    environment->bundle().setInfoDictionaryOverride(TestEnvironmentSettings::testEnvironmentKey, wrong);
    // Started again after the override has changed. The sandbox still expects pw4567, so each
    // answer with "not-it" brings another challenge.
    BasicAuthenticationProtocol().start();
    const std::string path = "/sporing/sende/toll";
    auto delegate = load(carrier.baseURL() + path);
    EXPECT_TRUE(delegate->failure) << "the cancelled challenge fails the load";
    // The first request brings challenge one, the two answers bring challenges two and three, and
    // the third is cancelled instead of answered, so no fourth request is made.
    EXPECT_EQ(carrier.requests(path).size(), 3u) << "the first request and two answers";
}

TEST_F(WebKitRequestInterceptionTest, challengesElsewhereAreNotAnswered) {
    startInterception(true);
    auto elsewhere = load(server.url("/elsewhere"));
    ASSERT_FALSE(elsewhere->responses.empty());
    EXPECT_EQ(elsewhere->responses.back().statusCode, 401);
    // A single request shows that the challenge was not answered with a retry; the 401 page itself
    // is what loads.
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.lastRequest().headerCount("Authorization"), 0u);
}

}  // namespace
