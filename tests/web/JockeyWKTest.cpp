/*
 * Exercises the message bridge between native code and a web page in both directions. Native sends
 * become Jockey.trigger scripts numbered from zero, and a page confirmation carrying that number
 * runs the stored completion. Page events arrive as navigations to jockey addresses, which the
 * delegate cancels; the registered handlers then run, and a Jockey.triggerCallback script confirms
 * the event once they are done. Counter, listeners and pending completions live in the shared
 * JockeyWK object, so tests read them there. Delivery goes through a queue, which is why settle()
 * precedes most checks. The last tests cover which page origins the bridge listens to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WebShellTest.h"
#include "platform/Bundle.h"
#include "platform/Environment.h"
#include "platform/net/Url.h"
#include "services/DebugLog.h"
#include "web/JockeyWK.h"

namespace web_test {
namespace {

using nlohmann::json;
using testing_support::ScriptedPage;

class JockeyWKTest : public WebShellTest {};

TEST_F(JockeyWKTest, twoSendsToAFreshBridgeUseIdentifiersZeroAndOneWithPrettyPrintedPayloads) {
    auto hosted = openPage();
    JockeyWK::sendWithPayloadToWebView("refreshPackages", json::object(), *hosted.webView);
    JockeyWK::sendWithPayloadToWebView("updatePage", {{"page", "receive"}}, *hosted.webView);
    settle();

    ASSERT_EQ(hosted.page->scripts().size(), 2u);
    // The identifier is a bare number in the script, and an empty object prints as {} without line
    // breaks.
    EXPECT_EQ(hosted.page->scripts()[0], "Jockey.trigger(\"refreshPackages\", 0, {});");
    EXPECT_EQ(hosted.page->scripts()[1], "Jockey.trigger(\"updatePage\", 1, {\n  \"page\": \"receive\"\n});");
    ASSERT_EQ(hosted.page->triggers().size(), 2u);
    EXPECT_EQ(hosted.page->triggers()[1].payload, json({{"page", "receive"}}));
    // The count doubles as the next identifier: after messages 0 and 1 it stands at 2.
    EXPECT_EQ(JockeyWK::shared().messageCount(), 2);
}

TEST_F(JockeyWKTest, aNestedPayloadIsIndentedOneLevelPerDepth) {
    // Two spaces per level, so the inner key at depth two is indented by four.
    EXPECT_EQ(JockeyWK::payloadText({{"a", {{"b", 1}}}}), "{\n  \"a\": {\n    \"b\": 1\n  }\n}");
}

TEST_F(JockeyWKTest, anEventFromThePageRunsTheHandlersAndIsConfirmedWithItsIdentifier) {
    auto hosted = openPage();
    std::vector<json> payloads;
    JockeyWK::onPerform("scan", [&](const json& payload) { payloads.push_back(payload); });
    ASSERT_TRUE(hosted.page->sendEvent(7, "scan"));
    settle();

    ASSERT_EQ(payloads.size(), 1u);
    // The event was sent without a payload argument, and the handler still gets an object, so it
    // can look up keys without checking for null first.
    EXPECT_EQ(payloads[0], json::object());
    EXPECT_EQ(hosted.page->triggerCallbacks(), std::vector<std::string>{"7"});
    // The page sent the number 7, but the confirmation quotes it, because identifiers go back as
    // script strings.
    EXPECT_EQ(hosted.page->scripts(), std::vector<std::string>{"Jockey.triggerCallback(\"7\");"});
    ASSERT_EQ(delegate->answers.size(), 1u);
    // The navigation is refused even though the event was handled; a bridge address is a message
    // and must not replace the page.
    EXPECT_FALSE(delegate->answers[0].allowed);
}

TEST_F(JockeyWKTest, twoPlainHandlersRunInOrderAndProduceExactlyOneConfirmationAfterBoth) {
    auto hosted = openPage();
    std::vector<std::string> calls;
    JockeyWK::onPerform("scan", [&](const json&) {
        calls.push_back("first");
        // Checked inside the first handler, so a confirmation issued ahead of the handlers would
        // be caught here.
        EXPECT_TRUE(hosted.page->triggerCallbacks().empty());
    });
    JockeyWK::onPerform("scan", [&](const json&) { calls.push_back("second"); });
    hosted.page->sendEvent(3, "scan");
    settle();

    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(hosted.page->triggerCallbacks(), std::vector<std::string>{"3"});
}

// The handler keeps its completion instead of calling it. The page must hear nothing until that
// completion runs, and then get the identifier it sent.
TEST_F(JockeyWKTest, anAsynchronousHandlerIsConfirmedOnlyWhenItCompletes) {
    auto hosted = openPage();
    JockeyWK::Complete pending;
    platform::WebView* sender = nullptr;
    JockeyWK::onPerformAsync("share", [&](platform::WebView& webView, const json& payload, JockeyWK::Complete complete) {
        sender = &webView;
        EXPECT_EQ(payload.value("packageId", ""), "70123");
        pending = std::move(complete);
    });
    hosted.page->sendEvent("9", "share", {{"packageId", "70123"}});
    settle();
    // The handler receives the web view the event came from, which lets one handler serve several
    // pages.
    EXPECT_EQ(sender, hosted.webView.get());
    EXPECT_TRUE(hosted.page->triggerCallbacks().empty());

    pending();
    settle();
    EXPECT_EQ(hosted.page->triggerCallbacks(), std::vector<std::string>{"9"});
}

// Despite the web view argument, the registration is keyed by type alone: the second call replaces
// the first, and both pages reach the second handler. Confirmations still go to the page that sent
// each event, so page one gets 1 and page two gets 2.
TEST_F(JockeyWKTest, aPerWebViewRegistrationReplacesTheTypeForEveryPage) {
    auto first = openPage();
    auto second = openPage("/sporing/sent.html");
    std::vector<std::string> reached;
    JockeyWK::onFromWKWebViewPerformAsync("route", *first.webView, [&](platform::WebView&, const json&, JockeyWK::Complete complete) {
        reached.push_back("first screen");
        complete();
    });
    JockeyWK::onFromWKWebViewPerformAsync("route", *second.webView, [&](platform::WebView&, const json&, JockeyWK::Complete complete) {
        reached.push_back("second screen");
        complete();
    });
    EXPECT_EQ(JockeyWK::shared().listenerCount("route"), 1u);

    first.page->sendEvent(1, "route");
    second.page->sendEvent(2, "route");
    settle();

    EXPECT_EQ(reached, (std::vector<std::string>{"second screen", "second screen"}));
    EXPECT_EQ(first.page->triggerCallbacks(), std::vector<std::string>{"1"});
    EXPECT_EQ(second.page->triggerCallbacks(), std::vector<std::string>{"2"});
}

// onPerform appends, while onFromWebViewPerform clears the list for its type first. Two appended
// handlers followed by one replacement therefore leave a single call for the event.
TEST_F(JockeyWKTest, aPlainPerWebViewRegistrationAlsoReplacesAppendedHandlers) {
    auto hosted = openPage();
    int appended = 0;
    int replacing = 0;
    JockeyWK::onPerform("reAuthenticate", [&](const json&) { ++appended; });
    JockeyWK::onPerform("reAuthenticate", [&](const json&) { ++appended; });
    JockeyWK::onFromWebViewPerform("reAuthenticate", *hosted.webView, [&](const json&) { ++replacing; });
    hosted.page->sendEvent(4, "reAuthenticate");
    settle();

    EXPECT_EQ(appended, 0);
    EXPECT_EQ(replacing, 1);
    EXPECT_EQ(hosted.page->triggerCallbacks(), std::vector<std::string>{"4"});
}

TEST_F(JockeyWKTest, offNeverRemovesARegistration) {
    auto hosted = openPage();
    int reached = 0;
    JockeyWK::onFromWebViewPerform("route", *hosted.webView, [&](const json&) { ++reached; });
    // The call leaves the listener in place, so the event that follows still reaches the handler.
    // Callers cannot count on it to stop delivery.
    JockeyWK::off("route", *hosted.webView);
    hosted.page->sendEvent(1, "route");
    settle();

    EXPECT_EQ(JockeyWK::shared().listenerCount("route"), 1u);
    EXPECT_EQ(reached, 1);
}

TEST_F(JockeyWKTest, aConfirmationRunsTheStoredCompletionOnceAndForgetsIt) {
    auto hosted = openPage();
    int completions = 0;
    // Takes identifier 0 and stores a completion under it. The plain send after it takes 1 and
    // stores nothing.
    JockeyWK::sendWithPayloadToWebViewPerform("refreshPackages", json::object(), *hosted.webView, [&] { ++completions; });
    JockeyWK::sendWithPayloadToWebView("search", {{"q", "70123"}}, *hosted.webView);
    settle();
    EXPECT_TRUE(JockeyWK::shared().hasCallback(0));
    EXPECT_FALSE(JockeyWK::shared().hasCallback(1));

    hosted.page->confirm(0);
    // The first confirmation removes the completion before this one arrives, so the repeat finds
    // nothing to run. Confirming 1 is equally without effect.
    hosted.page->confirm(0);
    hosted.page->confirm(1);
    settle();

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(JockeyWK::shared().pendingCallbackCount(), 0u);
    for (const auto& answer : delegate->answers) EXPECT_FALSE(answer.allowed) << answer.url;
}

TEST_F(JockeyWKTest, aCompletionThatThePageNeverConfirmsStaysStored) {
    auto hosted = openPage();
    JockeyWK::sendWithPayloadToWebViewPerform("refreshPackages", json::object(), *hosted.webView, [] {});
    // Completions have no expiry within this span: advancing the queue by 3600 leaves number 0
    // stored, along with whatever it captured.
    env.queue().advance(3600);
    EXPECT_TRUE(JockeyWK::shared().hasCallback(0));
}

// Addresses the page may produce that must be swallowed without running anything.
struct SwallowedCase {
    // Becomes the suffix of the generated test name, so it must be unique among the cases and
    // limited to letters, digits and underscores.
    const char* name;
    std::string url;
};

class JockeyWKSwallowTest : public JockeyWKTest, public ::testing::WithParamInterface<SwallowedCase> {};

TEST_P(JockeyWKSwallowTest, isCancelledAndRunsNothing) {
    auto hosted = openPage();
    int handled = 0;
    int completed = 0;
    // A handler for scan and a stored completion 0 both exist, so a case that slipped through
    // would have something to run and would be noticed.
    JockeyWK::onPerform("scan", [&](const json&) { ++handled; });
    JockeyWK::sendWithPayloadToWebViewPerform("refreshPackages", json::object(), *hosted.webView, [&] { ++completed; });
    settle();
    // Discards the script of the send above; any script found later could only come from the
    // address under test.
    hosted.page->clearRecords();

    // False tells the caller to cancel the navigation. The address is passed in directly, without
    // going through the page.
    EXPECT_FALSE(JockeyWK::webView(*hosted.webView, GetParam().url));
    settle();

    EXPECT_EQ(handled, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(hosted.page->scripts().empty());
    // Still 1 from the setup send, so swallowing an address uses up no identifier.
    EXPECT_EQ(JockeyWK::shared().messageCount(), 1);
}

// A well-formed event for a type that has a handler. In the unknownHost case, then, the host alone
// is the reason for refusal.
const std::string scanEnvelope = platform::Url::encodeFormComponent(R"({"id":5,"type":"scan","payload":{}})");

// The encoded queries decode to a broken object, to the array [1,2], and to an object whose type
// holds the byte FF, which is not valid UTF-8. Callback 12 is a proper number with nothing stored
// under it, since only 0 is pending, and the 23-digit one does not fit in 64 bits, so parsing must
// cope with overflow.
INSTANTIATE_TEST_SUITE_P(
    Addresses, JockeyWKSwallowTest,
    ::testing::Values(SwallowedCase{"unknownHost", "jockey://unknown/5?" + scanEnvelope},
                      SwallowedCase{"queryNotJson", "jockey://event/5?%7Bnot%20json"},
                      SwallowedCase{"noQuery", "jockey://event/5"},
                      SwallowedCase{"envelopeNotAnObject", "jockey://event/5?%5B1%2C2%5D"},
                      SwallowedCase{"typeNotText", "jockey://event/5?" + platform::Url::encodeFormComponent(
                                                                           R"({"id":5,"type":7,"payload":{}})")},
                      SwallowedCase{"typeWithoutHandlers", "jockey://event/5?" + platform::Url::encodeFormComponent(
                                                                                   R"({"id":5,"type":"map"})")},
                      SwallowedCase{"callbackNotANumber", "jockey://callback/abc"},
                      SwallowedCase{"callbackWithoutCompletion", "jockey://callback/12"},
                      SwallowedCase{"callbackOutOfRange", "jockey://callback/99999999999999999999999"},
                      SwallowedCase{"notHierarchical", "jockey:event"},
                      SwallowedCase{"invalidUtf8", "jockey://event/5?%7B%22id%22%3A5%2C%22type%22%3A%22%FF%22%7D"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JockeyWKTest, theSchemeIsRecognisedInAnyLetterCase) {
    auto hosted = openPage();
    int handled = 0;
    JockeyWK::onPerform("scan", [&](const json&) { ++handled; });
    EXPECT_FALSE(JockeyWK::webView(*hosted.webView, "JOCKEY://event/5?" + scanEnvelope));
    // Checked without settle(), so a handler runs before webView returns.
    EXPECT_EQ(handled, 1);
}

TEST_F(JockeyWKTest, anAddressThatIsNotABridgeAddressMayLoadAndChangesNothing) {
    auto hosted = openPage();
    JockeyWK::onPerform("scan", [](const json&) {});
    JockeyWK::sendWithPayloadToWebViewPerform("refreshPackages", json::object(), *hosted.webView, [] {});
    for (const char* url : {"https://sporing.ravnor.no/receive.html?x=jockey://event/1", "about:blank",
                            "tel:+4712345678", "jockeys://event/1", ""}) {
        // True lets the navigation go on. The list holds near misses: a jockey address inside
        // another address's query, a scheme that merely begins with the same letters, and an empty
        // string.
        EXPECT_TRUE(JockeyWK::webView(*hosted.webView, url)) << url;
    }
    EXPECT_EQ(JockeyWK::shared().messageCount(), 1);
    EXPECT_EQ(JockeyWK::shared().listenerCount("scan"), 1u);
    EXPECT_EQ(JockeyWK::shared().pendingCallbackCount(), 1u);
}

// The identifier comes from the page and is placed inside a quoted script argument. Quotes,
// newline and the line separator U+2028 must come out escaped, so the whole text remains one
// string literal and none of it runs as code.
TEST_F(JockeyWKTest, aHostileMessageIdentifierCannotBreakOutOfTheConfirmationScript) {
    auto hosted = openPage();
    JockeyWK::onPerform("scan", [](const json&) {});
    hosted.page->sendEvent("1\"); stealCookies(); (\"\n\u2028", "scan");
    settle();

    ASSERT_EQ(hosted.page->scripts().size(), 1u);
    EXPECT_EQ(hosted.page->scripts()[0], "Jockey.triggerCallback(\"1\\\"); stealCookies(); (\\\"\\n\\u2028\");");
}

TEST_F(JockeyWKTest, identifiersThatAreNotTextAreConfirmedAsThePlatformPrintsThem) {
    EXPECT_EQ(JockeyWK::scriptStringBody("7"), "7");
    auto hosted = openPage();
    JockeyWK::onPerform("scan", [](const json&) {});
    // The confirmation text follows the platform's own printing, not JSON: true turns into 1 and
    // null into <null>. Pages compare against this text, so it has to stay as it is.
    const std::vector<std::pair<json, std::string>> cases{{12, "12"}, {true, "1"}, {nullptr, "<null>"}, {1.5, "1.5"}};
    for (const auto& [id, text] : cases) {
        hosted.page->clearRecords();
        hosted.page->sendEvent(id, "scan");
        settle();
        EXPECT_EQ(hosted.page->triggerCallbacks(), std::vector<std::string>{text}) << id.dump();
    }
}

// A query of 200000 opening brackets must give null rather than exhaust the stack, which a parser
// descending one call per level could do. The final line shows that an ordinary envelope is still
// read.
TEST_F(JockeyWKTest, anEnvelopeNestedBeyondTheLimitIsRefusedWithoutRecursingIntoIt) {
    const std::string deep(200000, '[');
    EXPECT_TRUE(JockeyWK::envelopeOfQuery(deep + "]").is_null());
    std::string nested = R"({"id":1,"type":"scan","payload":)";
    for (int depth = 0; depth < JockeyWK::maximumEnvelopeDepth + 2; ++depth) nested += "[";
    EXPECT_TRUE(JockeyWK::envelopeOfQuery(platform::Url::encodeFormComponent(nested)).is_null());
    EXPECT_EQ(JockeyWK::envelopeOfQuery(platform::Url::encodeFormComponent(R"({"id":1,"type":"scan"})"))["type"], "scan");
}

TEST_F(JockeyWKTest, handlersThatRegisterAgainWhileRunningDoNotDisturbTheDispatch) {
    auto hosted = openPage();
    int calls = 0;
    // This handler replaces the whole list for its own type while that list is being worked
    // through. The dispatch must go on with the handlers it began with: the second one still runs,
    // and the replacement, which would add 100, waits for a later event. Hence 2.
    JockeyWK::onPerform("scan", [&](const json&) {
        ++calls;
        JockeyWK::onFromWebViewPerform("scan", *hosted.webView, [&](const json&) { calls += 100; });
    });
    JockeyWK::onPerform("scan", [&](const json&) { ++calls; });
    hosted.page->sendEvent(1, "scan");
    settle();

    EXPECT_EQ(calls, 2);
    EXPECT_EQ(hosted.page->triggerCallbacks(), std::vector<std::string>{"1"});
}

TEST_F(JockeyWKTest, aConfirmationForAWebViewThatIsGoneIsDropped) {
    JockeyWK::Complete pending;
    {
        auto hosted = openPage();
        JockeyWK::onPerformAsync("scan", [&](platform::WebView&, const json&, JockeyWK::Complete complete) {
            pending = std::move(complete);
        });
        hosted.page->sendEvent(1, "scan");
        settle();
        // Lets go of the fixture's pages as the local handle also goes out of scope, while the
        // completion stays alive in pending.
        pages.clear();
    }
    ASSERT_TRUE(pending);
    // Nothing is left to confirm to; the test passes if this call and the settling after it simply
    // finish.
    pending();
    settle();
}

// Documents that are not the carrier's: a page on another port of the carrier's host, and a
// foreign frame embedded in a carrier page. Their bridge addresses are cancelled and dropped.
class JockeyWKForeignDocumentTest : public JockeyWKTest {
protected:
    // The second server offers the same path as the first, so in the port case the page address
    // differs by its port alone. The route handler counts into the fixture, which lets one
    // registration serve the whole table.
    void SetUp() override {
        JockeyWKTest::SetUp();
        otherPort.get(receivePath, testing_support::LoopbackServer::text(200, "<html></html>", "text/html"));
        otherPort.start();
        JockeyWK::onPerform("route", [this](const json&) { ++handled; });
    }
    // Takes things down in reverse order, with the extra server stopped last.
    void TearDown() override {
        JockeyWKTest::TearDown();
        otherPort.stop();
    }

    testing_support::LoopbackServer otherPort;
    int handled = 0;
};

// An event counts only if it comes from the main document of a page at the carrier's origin. Even
// a frame of that same origin is ignored. In all four cases the navigation is cancelled, and the
// number of confirmations equals the number of handled events.
TEST_F(JockeyWKForeignDocumentTest, onlyTheCarrierPagesOwnDocumentIsHeard) {
    struct Case {
        const char* name;
        std::string pageAddress;
        std::optional<std::string> embeddedFrame;
        int handled;
    };
    const Case cases[] = {
        {"the carrier's page", server.url(receivePath), std::nullopt, 1},
        {"the carrier's host on another port", otherPort.url(receivePath), std::nullopt, 0},
        {"a foreign frame in the carrier's page", server.url(receivePath), otherPort.url(receivePath), 0},
        {"a same-origin frame in the carrier's page", server.url(receivePath), server.url("/sporing/sent.html"), 0},
    };
    for (const auto& c : cases) {
        handled = 0;
        HostedPage hosted;
        // Assembled by hand because each case needs its own full page address.
        hosted.webView = std::make_shared<platform::WebView>();
        hosted.webView->setNavigationDelegate(delegate);
        hosted.page = testing_support::ScriptedPage::attachTo(hosted.webView);
        hosted.webView->load(platform::URLRequest::withURL(c.pageAddress));
        settle();
        // Without this check a page that failed to load would also give zero handled events, and
        // the cases expecting zero would pass for the wrong reason.
        ASSERT_EQ(hosted.webView->url(), c.pageAddress) << c.name;
        // Loading the page produced answers of its own; dropping them leaves just the one for the
        // event.
        delegate->answers.clear();
        // Has to be set before the event is sent. No value means the main document is the sender.
        hosted.page->setSendsFromEmbeddedFrame(c.embeddedFrame);
        hosted.page->sendEvent(1, "route", {{"title", "Foreign"}});
        settle();
        EXPECT_EQ(handled, c.handled) << c.name;
        EXPECT_EQ(hosted.page->triggerCallbacks().size(), static_cast<std::size_t>(c.handled)) << c.name;
        ASSERT_EQ(delegate->answers.size(), 1u) << c.name;
        EXPECT_FALSE(delegate->answers[0].allowed) << c.name;
    }
}

// The page shown is not the carrier's: its bridge addresses are cancelled and dropped.
class JockeyWKUntrustedPageTest : public JockeyWKTest {
protected:
    // Points the address settings at a host other than the one the test page is served from, so
    // the page falls outside the allowed origins. All five keys share one host and collapse into a
    // single origin. The trailing comma in the extra setting leaves an empty entry, which must be
    // ignored.
    void SetUp() override {
        JockeyWKTest::SetUp();
        auto& bundle = platform::Environment::current().bundle();
        for (const char* key : {"trakkoURL", "ravnorIDURL", "profileURL", "sendingURL", "pickupPointURL"}) {
            bundle.setInfoDictionaryOverride(key, "https://sporing.ravnor.example/" + std::string(key));
        }
        bundle.setInfoDictionaryOverride(JockeyTrustedHosts::trustedBridgeHostsKey, "staging.ravnor.example, ");
    }
};

TEST_F(JockeyWKUntrustedPageTest, bridgeAddressesFromAnUntrustedPageAreCancelledAndDropped) {
    std::vector<std::string> lines;
    DebugLog::shared().setObserver([&lines](const std::string& text) { lines.push_back(text); });
    auto hosted = openPage();
    int handled = 0;
    int completed = 0;
    JockeyWK::onPerform("scan", [&](const json&) { ++handled; });
    // Stores completion 0, so the confirmation below names something that exists and is refused
    // only because of where the page comes from.
    JockeyWK::sendWithPayloadToWebViewPerform("refreshPackages", json::object(), *hosted.webView, [&] { ++completed; });
    settle();
    hosted.page->clearRecords();

    hosted.page->sendEvent(1, "scan");
    hosted.page->confirm(0);
    settle();
    // The observer writes into a local vector, so it has to be removed before that vector goes
    // away.
    DebugLog::shared().setObserver({});

    EXPECT_EQ(handled, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(hosted.page->scripts().empty());
    ASSERT_EQ(delegate->answers.size(), 2u);
    EXPECT_FALSE(delegate->answers[0].allowed);
    EXPECT_FALSE(delegate->answers[1].allowed);
    std::size_t dropped = 0;
    for (const auto& line : lines) dropped += line.find("JockeyWK dropped") != std::string::npos ? 1 : 0;
    // One line for the event and one for the confirmation: a refused message leaves a trace in the
    // log.
    EXPECT_EQ(dropped, 2u);
}

// An origin is scheme, host and port together, with 443 filled in for https. Letter case in the
// host does not matter, but another port, plain http, the parent domain or a longer host that
// merely starts with an allowed one is refused.
TEST_F(JockeyWKUntrustedPageTest, theTrustedOriginsAreThoseOfTheBuildSettingsAndTheExtraSetting) {
    const auto& hosts = JockeyWK::shared().trustedHosts();
    EXPECT_EQ(hosts.origins(),
              (std::set<std::string>{"https://sporing.ravnor.example:443", "https://staging.ravnor.example:443"}));
    EXPECT_TRUE(hosts.allowsPageAt("https://STAGING.ravnor.example/receive.html"));
    EXPECT_TRUE(hosts.allowsPageAt("https://sporing.ravnor.example:443/x"));
    EXPECT_FALSE(hosts.allowsPageAt("https://STAGING.ravnor.example:8443/receive.html"));
    EXPECT_FALSE(hosts.allowsPageAt("http://sporing.ravnor.example/receive.html"));
    EXPECT_FALSE(hosts.allowsPageAt("https://ravnor.example/"));
    EXPECT_FALSE(hosts.allowsPageAt("https://sporing.ravnor.example.evil.test/"));
    EXPECT_FALSE(hosts.allowsPageAt(""));
    EXPECT_FALSE(hosts.allowsPageAt("about:blank"));
}

// A bare host stands for https on port 443. An entry with a scheme keeps its own scheme and port
// and loses its path, so any page at that origin is allowed, whatever its path.
TEST(JockeyTrustedHostsTest, anEntryIsAnOriginOrABareHostForItsHttpsOrigin) {
    const JockeyTrustedHosts hosts({"http://127.0.0.1:48080/sporing", "pages.example", "https://a.example:8443"});
    EXPECT_EQ(hosts.origins(), (std::set<std::string>{"http://127.0.0.1:48080", "https://a.example:8443",
                                                      "https://pages.example:443"}));
    EXPECT_TRUE(hosts.allowsPageAt("http://127.0.0.1:48080/other/page.html"));
    EXPECT_FALSE(hosts.allowsPageAt("http://127.0.0.1:48081/sporing"));
    EXPECT_FALSE(hosts.allowsPageAt("https://127.0.0.1:48080/sporing"));
    EXPECT_FALSE(hosts.allowsPageAt("http://pages.example/"));
    EXPECT_FALSE(hosts.allowsPageAt("https://a.example/"));
}

TEST(JockeyTrustedHostsTest, theExtraHostsSettingIsAListOrCommaSeparatedText) {
    // Entries that are not text, such as the 3, are skipped and do not spoil the rest of the list.
    EXPECT_EQ(JockeyTrustedHosts::hostsOfSetting(json::array({"a.example", 3, "b.example"})),
              (std::vector<std::string>{"a.example", "b.example"}));
    // Spaces, empty pieces and capitals are gone by the time the origins are built. Settings of
    // another kind, including null, give an empty list.
    EXPECT_EQ(JockeyTrustedHosts(JockeyTrustedHosts::hostsOfSetting(" A.example ,b.example,,")).origins(),
              (std::set<std::string>{"https://a.example:443", "https://b.example:443"}));
    EXPECT_TRUE(JockeyTrustedHosts::hostsOfSetting(json::object()).empty());
    EXPECT_TRUE(JockeyTrustedHosts::hostsOfSetting(nullptr).empty());
}

}  // namespace
}  // namespace web_test
