/*
 * Runs the console's simulated page against an in-process sandbox server and checks both
 * directions of the script bridge. Loading a page navigates the headless web view, a page's own
 * messages pass through the navigation delegate into the bridge, and the handlers set up by the
 * fixture append them to one shared list. Native messages go the other way and wait in the page
 * host until they are confirmed. Work is queued, so a test settles the queue before it looks at
 * the list, the journal or the page host.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ConsolePageHost.h"
#include "EventJournal.h"
#include "PageHostRegistry.h"
#include "platform/Bundle.h"
#include "platform/net/CookieStore.h"
#include "platform/net/Url.h"
#include "platform/web/NavigationDelegate.h"
#include "platform/web/URLRequest.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewBackendFactory.h"
#include "sandbox/CarrierSandbox.h"
#include "support/TestEnvironment.h"
#include "web/JockeyWK.h"

namespace {

using nlohmann::json;

// Hands every navigation to the bridge first, as the application's web screens do.
class BridgeFirst : public platform::NavigationDelegate {
public:
    void decidePolicyForNavigationAction(platform::WebView& webView, const platform::NavigationAction& action,
                                         std::function<void(platform::NavigationActionPolicy)> decisionHandler) override {
        // The bridge's answer becomes the policy: true lets the navigation load, false cancels it.
        // The handler is called once, before this method returns.
        const bool allowed = JockeyWK::webView(webView, action.request.url);
        decisionHandler(allowed ? platform::NavigationActionPolicy::allow : platform::NavigationActionPolicy::cancel);
    }
};

// A headless web view with the console's page, against an in-process sandbox whose
// addresses are the build settings.
class ConsolePageHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& [key, value] : sandbox.settings().items()) {
            // Only top-level strings become bundle overrides. A nested value such as "clients" is
            // skipped here, which is why clientID() reads it from the sandbox itself.
            if (value.is_string()) env.environment().bundle().setInfoDictionaryOverride(key, value);
        }
        // The maker has to be installed before the web view is made, because the registry gains
        // its host when a view is constructed. Swapping the two lines would leave page() without a
        // host for this view.
        platform::WebViewBackendFactory::current().install(registry.maker(env.queue(), nullptr));
        webView = std::make_shared<platform::WebView>();
        webView->setNavigationDelegate(delegate);
        for (const char* type : {"route", "reAuthenticate"}) {
            // Each entry is an object with one key, the message type, so a route message is read
            // as received[0]["route"]. The captured pointer refers to a string literal and stays
            // valid after the loop ends.
            JockeyWK::onPerform(type, [this, type](const json& payload) { received.push_back({{type, payload}}); });
        }
    }

    void open(const std::string& path) {
        webView->load(platform::URLRequest::withURL(sandbox.baseURL() + path));
        // Settling here means that what the page sent while loading is already in received when
        // open() returns.
        settle();
    }
    // A fatal assertion leaves only the function it stands in, so a queue that fails to settle
    // marks the test as failed but the caller carries on.
    void settle() { ASSERT_TRUE(env.queue().settle(20)); }
    std::shared_ptr<sim::ConsolePageHost> page() { return registry.hostOf(*webView); }

    // Logs the demo user in to the identity service and gives the web views its session cookie.
    void signIn() {
        // Call this before open(), since a page loaded earlier has already been requested without
        // the session cookie. The client does not follow redirects by default, so the 302 itself
        // arrives here with its cookies.
        httplib::Client client("127.0.0.1", sandbox.port());
        auto answer = client.Post("/id/api/oauth/authorizations",
                                  "response_type=code&client_id=" + clientID() +
                                      "&redirect_uri=http%3A%2F%2Flocalhost&state=1&username=demo&password=demo",
                                  "application/x-www-form-urlencoded");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 302);
        std::vector<std::string> cookies;
        // The headers form a multimap, so a response with several Set-Cookie lines yields one
        // entry for each and none is lost.
        for (const auto& [name, value] : answer->headers) {
            if (name == "Set-Cookie") cookies.push_back(value);
        }
        webView->processPool().cookieStore().storeSetCookie(cookies, *platform::Url::parse(sandbox.baseURL() + "/id"));
    }
    std::string clientID() const { return sandbox.settings()["clients"]["main"]["clientID"].get<std::string>(); }

    // Members are built in this order: the registry takes the journal, so the journal comes first.
    // Destruction runs backwards, so the web view member is released before the registry and the
    // sandbox.
    sandbox::CarrierSandbox sandbox;
    testing_support::TestEnvironment env;
    sim::EventJournal journal;
    sim::PageHostRegistry registry{journal};
    std::shared_ptr<BridgeFirst> delegate = std::make_shared<BridgeFirst>();
    std::shared_ptr<platform::WebView> webView;
    std::vector<json> received;
};

TEST_F(ConsolePageHostTest, signedOutListSendsItsRouteAndAsksForASession) {
    open("/sporing/receive.html");
    // The order matters as well as the count: the route comes first and the request for a session
    // second, with page event ids 0 and 1 to match.
    ASSERT_EQ(received.size(), 2u);
    const json route = received[0]["route"];
    EXPECT_EQ(route["title"], "Mine pakker");
    EXPECT_EQ(route["back"], json::array());
    EXPECT_EQ(route["actions"], json::parse(R"([{"action": "refresh", "title": "Oppdater", "callbackEvent": "refresh"}])"));
    EXPECT_EQ(route["interceptUrls"], json::array({sandbox.settings()["sendingURL"].get<std::string>() + "/index.html"}));
    EXPECT_EQ(received[1], json({{"reAuthenticate", json::object()}}));
    const json pageEvents = journal.takePageEvents();
    ASSERT_EQ(pageEvents.size(), 2u);
    EXPECT_EQ(pageEvents[0]["id"], 0);
    EXPECT_EQ(pageEvents[1]["id"], 1);
}

TEST_F(ConsolePageHostTest, signedInParcelPageTitlesItselfAndOffersSharing) {
    signIn();
    open("/sporing/receive/packages/70702005559876543.html");
    ASSERT_EQ(received.size(), 1u) << "a signed-in page asks for no new session";
    const json route = received[0]["route"];
    EXPECT_EQ(route["back"], json::array({"Mine pakker"}));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the title begins with this text.
    EXPECT_EQ(route["title"].get<std::string>().rfind("Pakke fra ", 0), 0u) << route.dump();
    EXPECT_EQ(route["actions"][0]["callbackEvent"], "sharePackage");
}

TEST_F(ConsolePageHostTest, sentListInterceptsTheWholeSendFlow) {
    open("/sporing/sent.html");
    ASSERT_FALSE(received.empty());
    const std::string sendingURL = sandbox.settings()["sendingURL"].get<std::string>();
    const std::string pattern = received[0]["route"]["interceptUrls"][0].get<std::string>();
    EXPECT_EQ(received[0]["route"]["title"], "Sendte pakker");
    // The C++ literal stands for 127\.0\.0\.1, so the address is expected with its dots escaped
    // for a regular expression. The ending checked below lets the address be followed by a slash,
    // a question mark, a hash or nothing, but not by more letters of the same word.
    EXPECT_NE(pattern.find("127\\.0\\.0\\.1"), std::string::npos) << pattern;
    EXPECT_TRUE(pattern.ends_with("(?:[/?#]|$)")) << pattern;
}

TEST_F(ConsolePageHostTest, pagesWithoutAStartScriptSendNothing) {
    open("/id/api/oauth/authorizations/new?response_type=code&client_id=" + clientID() +
         "&redirect_uri=http%3A%2F%2Flocalhost&state=1");
    // The login form loads, yet neither the handlers nor the journal see a message, so loading
    // alone does not produce one.
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(journal.takePageEvents(), json::array());
}

TEST_F(ConsolePageHostTest, nativeMessagesStayPendingUntilThePageConfirms) {
    open("/sporing/receive.html");
    int confirmedFirst = 0;
    int confirmedSecond = 0;
    JockeyWK::sendWithPayloadToWebViewPerform("refreshPackages", json::object(), *webView, [&] { ++confirmedFirst; });
    JockeyWK::sendWithPayloadToWebViewPerform("openPackage", {{"packageId", "X1"}}, *webView, [&] { ++confirmedSecond; });
    settle();
    // Settling delivers both messages but confirms neither, so they stay pending in the order they
    // were sent.
    ASSERT_EQ(page()->pending().size(), 2u);
    const json sent = journal.takeBridgeEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], json({{"id", page()->pending()[1].id}, {"type", "openPackage"}, {"payload", {{"packageId", "X1"}}}, {"webView", nullptr}}))
        << "a web view outside every screen has no owner";

    // confirm() returns how many messages it confirmed. Naming the second id gives 1 and leaves
    // the first message waiting, the unknown id 12345 gives 0, and no id at all confirms what is
    // left, here 1.
    EXPECT_EQ(page()->confirm(page()->pending()[1].id), 1u);
    settle();
    EXPECT_EQ(confirmedFirst, 0);
    EXPECT_EQ(confirmedSecond, 1);
    EXPECT_EQ(page()->confirm(12345), 0u);
    EXPECT_EQ(page()->confirm(std::nullopt), 1u);
    settle();
    EXPECT_EQ(confirmedFirst, 1);
    EXPECT_TRUE(page()->pending().empty());
}

TEST_F(ConsolePageHostTest, aNewPageForgetsTheOldPagesMessagesAndCountsFromZero) {
    open("/sporing/receive.html");
    JockeyWK::sendWithPayloadToWebView("refreshPackages", json::object(), *webView);
    settle();
    ASSERT_EQ(page()->pending().size(), 1u);
    // Taking the events empties the journal. Without this line the last check would find the old
    // page's event 0 and pass even if the count had gone on.
    journal.takePageEvents();
    open("/sporing/sent.html");
    EXPECT_TRUE(page()->pending().empty());
    EXPECT_EQ(journal.takePageEvents()[0]["id"], 0);
}

TEST_F(ConsolePageHostTest, thePageReadsTheWebViewsUserAgent) {
    webView->setCustomUserAgent("Console/1");
    json answer;
    webView->evaluateJavaScript("navigator.userAgent", [&answer](json result, std::optional<platform::Error>) { answer = result; });
    // The result comes through the queue into a local variable held by reference, so the queue
    // must settle before the test returns.
    settle();
    EXPECT_EQ(answer, "Console/1");
}

TEST_F(ConsolePageHostTest, theRegistryForgetsWebViewsThatAreGone) {
    auto second = std::make_shared<platform::WebView>();
    // The count of two is the fixture's view plus this one. Dropping the only pointer to the
    // second view removes its host, so the registry does not keep views alive.
    EXPECT_EQ(registry.hosts().size(), 2u);
    second.reset();
    EXPECT_EQ(registry.hosts().size(), 1u);
    EXPECT_EQ(&registry.hosts()[0]->webView(), webView.get());
}

}  // namespace
