/*
 * Checks how a web view runs scripts and exchanges messages with the page it shows. A script goes
 * in through evaluateJavaScript and its answer comes back through a completion on a later turn of
 * the main queue, so a test evaluates first, then settles the queue and only then looks at the
 * result. Without a scripted page a default host answers; with one attached, the test sets the
 * answers, holds them back, or reads which scripts arrived. In the other direction the page sends
 * "jockey" addresses, which show up as navigation actions at the delegate and are cancelled there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WebViewFixture.h"
#include "platform/net/Url.h"
#include "platform/web/HeadlessWebEngine.h"
#include "platform/web/WebKitError.h"
#include "support/ScriptedPage.h"

namespace platform {
namespace {

using testing_support::ScriptedPage;
using ::testing::ElementsAre;

// Counts the calls as well as keeping the last outcome, so that a completion that never ran or ran
// twice can be told from one that ran once with a null result.
struct Completion {
    int calls = 0;
    nlohmann::json result;
    std::optional<Error> error;
};

class WebViewScriptTest : public WebViewFixture {
protected:
    void SetUp() override {
        WebViewFixture::SetUp();
        page("/receive.html", "<html><title>Mottatt</title></html>");
    }

    // The lambda holds its own reference to the record, so a completion that arrives after the
    // test has let go of its pointer still writes to live memory.
    std::shared_ptr<Completion> evaluate(WebView& view, const std::string& script) {
        auto completion = std::make_shared<Completion>();
        view.evaluateJavaScript(script, [completion](nlohmann::json result, std::optional<Error> error) {
            ++completion->calls;
            completion->result = std::move(result);
            completion->error = std::move(error);
        });
        return completion;
    }

    // A failed ASSERT in a helper returns from the helper alone; the test is marked as failed but
    // carries on with its next line.
    void settle() { ASSERT_TRUE(env.queue().settle(10)); }
};

TEST_F(WebViewScriptTest, theCompletionRunsOnALaterTurnOfTheMainQueueAndOnce) {
    auto view = webView();
    auto completion = evaluate(*view, "navigator.userAgent");
    // Checked before the queue gets a turn: a completion called from inside evaluateJavaScript
    // would already show 1 here.
    EXPECT_EQ(completion->calls, 0);
    settle();
    EXPECT_EQ(completion->calls, 1);
    EXPECT_EQ(completion->result, HeadlessWebEngine::engineUserAgent);
    EXPECT_FALSE(completion->error);
}

struct DefaultHostCase {
    const char* script;
    nlohmann::json expected;
};

// GoogleTest finds this by argument type and uses it to describe the parameter. Going through
// std::string prints the script quoted and escaped, so the empty script and the trailing newline
// stay visible.
void PrintTo(const DefaultHostCase& c, std::ostream* out) { *out << ::testing::PrintToString(std::string(c.script)); }

// The fixture already derives from testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DefaultHostTest : public WebViewScriptTest, public ::testing::WithParamInterface<DefaultHostCase> {};

TEST_P(DefaultHostTest, withoutAPageTheDefaultHostAnswersOnlyTheUserAgent) {
    auto view = webView();
    // A custom agent shows that the answer is taken from this view and is not the engine's fixed
    // string.
    view->setCustomUserAgent("Agent/1");
    auto completion = evaluate(*view, GetParam().script);
    settle();
    EXPECT_EQ(completion->result, GetParam().expected);
    EXPECT_FALSE(completion->error);
}

// Blanks around the expression and a closing semicolon are accepted, but "navigator.userAgentX"
// must not match by its prefix. What the host does not know, the empty script included, gives null
// without an error.
INSTANTIATE_TEST_SUITE_P(Scripts, DefaultHostTest,
                         ::testing::Values(DefaultHostCase{"navigator.userAgent", "Agent/1"},
                                           DefaultHostCase{"  navigator.userAgent ;\n", "Agent/1"},
                                           DefaultHostCase{"navigator.userAgentX", nullptr},
                                           DefaultHostCase{"document.title", nullptr},
                                           DefaultHostCase{"", nullptr}));

TEST_F(WebViewScriptTest, aScriptEvaluatedWhileAPageLoadsStillCompletes) {
    auto view = webView();
    view->load(URLRequest::withURL(url("/receive.html")));
    auto completion = evaluate(*view, "document.title");
    waitUntilIdle(*view);
    EXPECT_EQ(completion->calls, 1);
    // The loaded page does have a title, but no scripted page is attached, so the default host
    // answers null. The point is that the completion is not lost during the load.
    EXPECT_TRUE(completion->result.is_null());
}

TEST_F(WebViewScriptTest, theScriptedPageAnswersWithTheValuesAndErrorsTheTestSet) {
    auto view = webView();
    auto page = ScriptedPage::attachTo(view);
    page->answer("document.title", "Mottatt");
    page->answerWithError("boom()", WebKitError::javaScriptException("ReferenceError: boom"));

    auto title = evaluate(*view, "document.title");
    auto failure = evaluate(*view, "boom()");
    // No answer was set for this script; the scripted page falls back to the view's own user
    // agent.
    auto agent = evaluate(*view, "navigator.userAgent");
    settle();
    EXPECT_EQ(title->result, "Mottatt");
    ASSERT_TRUE(failure->error);
    EXPECT_EQ(failure->error->domain, WebKitError::scriptDomain);
    EXPECT_EQ(failure->error->code, WebKitError::javaScriptExceptionOccurred);
    EXPECT_EQ(agent->result, view->userAgent());
    // Scripts are recorded in the order of evaluation, including the one that ended in an error.
    EXPECT_THAT(page->scripts(), ElementsAre("document.title", "boom()", "navigator.userAgent"));
}

TEST_F(WebViewScriptTest, aPageThatHoldsItsAnswerCompletesOnlyWhenItAnswers) {
    auto view = webView();
    auto page = ScriptedPage::attachTo(view);
    page->holdAnswers();
    auto completion = evaluate(*view, "navigator.userAgent");
    settle();
    // The queue has settled, so the completion is missing because the page holds the answer and
    // not because a turn is still due.
    EXPECT_EQ(completion->calls, 0);
    EXPECT_EQ(page->heldAnswerCount(), 1u);
    page->releaseAnswers();
    // Releasing hands the answer over, and the queue is settled again before the completion is
    // checked.
    settle();
    EXPECT_EQ(completion->calls, 1);
    EXPECT_EQ(completion->result, view->userAgent());
}

TEST_F(WebViewScriptTest, userScriptsReachThePageAroundTheDocumentItLoads) {
    WebViewConfiguration configuration;
    // The end script is listed first on purpose: the expected order "start()", "end()" then proves
    // that the injection time decides and not the place in the list.
    configuration.userScripts = {{"end()", UserScript::InjectionTime::atDocumentEnd, true},
                                 {"start()", UserScript::InjectionTime::atDocumentStart, true}};
    auto view = std::make_shared<WebView>(configuration);
    // The view is made by hand to give it a configuration, so it is also entered in the fixture's
    // list of views by hand.
    webViews.push_back(view);
    auto page = ScriptedPage::attachTo(view);
    loadAndWait(*view, url("/receive.html"));
    EXPECT_THAT(page->scripts(), ElementsAre("start()", "end()"));
    EXPECT_THAT(page->loadedDocuments(), ElementsAre(url("/receive.html")));
}

// The native side of the bridge as a screen plays it: "jockey" addresses never load.
void swallowBridgeAddresses(RecordingDelegate& delegate) {
    delegate.decideAction = [](const NavigationAction& action) {
        return action.request.scheme() == "jockey" ? NavigationActionPolicy::cancel : NavigationActionPolicy::allow;
    };
}

TEST_F(WebViewScriptTest, aBridgeEventFromThePageReachesTheDelegateInTheWireFormat) {
    swallowBridgeAddresses(*delegate);
    auto view = webView();
    auto page = ScriptedPage::attachTo(view);
    loadAndWait(*view, url("/receive.html"));

    ASSERT_TRUE(page->sendEvent(7, "scan", nlohmann::json::object()));
    settle();
    // Action 0 is the page load and action 1 the bridge address.
    ASSERT_EQ(delegate->actions.size(), 2u);
    const auto address = delegate->actions[1].request.parsedURL();
    ASSERT_TRUE(address);
    EXPECT_EQ(address->scheme(), "jockey");
    EXPECT_EQ(address->host(), "event");
    EXPECT_EQ(address->path(), "/7");
    EXPECT_FALSE(delegate->actions[1].targetsMainFrame);
    // The query is one percent-encoded JSON text, not a list of name and value pairs, so it is
    // decoded as a whole before parsing. The id 7 stands both in the path and in this envelope.
    const auto envelope = nlohmann::json::parse(Url::percentDecode(address->query()));
    EXPECT_EQ(envelope, (nlohmann::json{{"id", 7}, {"type", "scan"}, {"payload", nlohmann::json::object()}}));
    // The cancelled bridge navigation must leave the view on the page it had loaded.
    EXPECT_EQ(view->url(), url("/receive.html"));
}

TEST_F(WebViewScriptTest, aTriggerReachesThePageWhichConfirmsItOverTheBridge) {
    swallowBridgeAddresses(*delegate);
    auto view = webView();
    auto page = ScriptedPage::attachTo(view);
    page->setConfirmsTriggers(true);
    loadAndWait(*view, url("/receive.html"));

    // The payload spans several lines, so the reader of the call has to cope with newlines between
    // the arguments' braces.
    view->evaluateJavaScript("Jockey.trigger(\"openPackage\", 12, {\n  \"packageId\" : \"70123\"\n});");
    view->evaluateJavaScript("Jockey.triggerCallback(\"7\");");
    settle();

    ASSERT_EQ(page->triggers().size(), 1u);
    EXPECT_EQ(page->triggers()[0].type, "openPackage");
    EXPECT_EQ(page->triggers()[0].messageId, 12);
    EXPECT_EQ(page->triggers()[0].payload, (nlohmann::json{{"packageId", "70123"}}));
    EXPECT_THAT(page->triggerCallbacks(), ElementsAre("7"));
    // The confirmation repeats the trigger's message id, 12, as the path. As it is the last event,
    // the triggerCallback evaluated after the trigger caused no further navigation.
    EXPECT_EQ(delegate->events.back(), "action jockey://callback/12 other sub");
}

struct TriggerText {
    const char* script;
    bool parses;
};

void PrintTo(const TriggerText& c, std::ostream* out) { *out << ::testing::PrintToString(std::string(c.script)); }

// The parser is a static function, so these cases need neither a view nor an environment.
class TriggerParsingTest : public ::testing::TestWithParam<TriggerText> {};

TEST_P(TriggerParsingTest, onlyWellFormedTriggerCallsAreRead) {
    EXPECT_EQ(ScriptedPage::parseTrigger(GetParam().script).has_value(), GetParam().parses);
}

// The second text has ");" inside a string value, which must not be taken for the end of the call.
// The refused ones have a message id that is no number, an unclosed object, no payload, another
// function whose name begins with "trigger", and nothing at all.
INSTANTIATE_TEST_SUITE_P(Texts, TriggerParsingTest,
                         ::testing::Values(TriggerText{"Jockey.trigger(\"a\", 0, {});", true},
                                           TriggerText{"Jockey.trigger(\"a\", 0, {\"x\": \");\"});", true},
                                           TriggerText{"Jockey.trigger(\"a\", x, {});", false},
                                           TriggerText{"Jockey.trigger(\"a\", 0, {);", false},
                                           TriggerText{"Jockey.trigger(\"a\", 0);", false},
                                           TriggerText{"Jockey.triggerCallback(\"0\");", false},
                                           TriggerText{"", false}));

}  // namespace
}  // namespace platform
