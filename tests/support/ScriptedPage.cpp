#include "support/ScriptedPage.h"

#include <string_view>

#include "platform/net/Url.h"
#include "platform/web/DefaultPageHost.h"
#include "platform/web/HeadlessPage.h"
#include "platform/web/HeadlessWebEngine.h"

namespace testing_support {
namespace {

// Ends with the bracket and quote, so it does not match a triggerCallback call.
constexpr std::string_view triggerPrefix = "Jockey.trigger(\"";
constexpr std::string_view callbackPrefix = "Jockey.triggerCallback(\"";

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The text between the call's opening and its final ");".
std::optional<std::string_view> callArguments(std::string_view script, std::string_view prefix) {
    script = trimmed(script);
    // No prefix ends in a bracket or semicolon, so the two matches cannot overlap and the length
    // below cannot wrap around.
    if (!script.starts_with(prefix) || !script.ends_with(");")) return std::nullopt;
    return script.substr(prefix.size(), script.size() - prefix.size() - 2);
}

}  // namespace

std::shared_ptr<ScriptedPage> ScriptedPage::attachTo(const std::shared_ptr<platform::WebView>& webView) {
    auto page = std::make_shared<ScriptedPage>();
    page->webView_ = webView;
    // With another engine the page is still returned, but is not set as its host.
    if (auto* engine = platform::HeadlessWebEngine::of(*webView)) engine->setPageHost(page);
    return page;
}

void ScriptedPage::evaluate(platform::WebView& webView, const std::string& script, ScriptResult done) {
    // Runs even while answers are held. With confirmsTriggers_ set, it also navigates to the
    // confirmation before the script itself gets its answer.
    record(script);
    if (holding_) {
        held_.emplace_back(script, std::move(done));
        return;
    }
    auto [result, error] = answerFor(webView, script);
    done(std::move(result), std::move(error));
}

void ScriptedPage::documentLoaded(platform::WebView&, const platform::LoadedDocument& document) {
    loadedDocuments_.push_back(document.url);
}

// Clears only what was observed; scripted answers and held scripts stay.
void ScriptedPage::clearRecords() {
    scripts_.clear();
    triggers_.clear();
    triggerCallbacks_.clear();
    loadedDocuments_.clear();
}

void ScriptedPage::answer(const std::string& script, nlohmann::json result) {
    // The key is the exact script text, and a later answer for the same text replaces the earlier
    // one.
    answers_[script] = {std::move(result), std::nullopt};
}

void ScriptedPage::answerWithError(const std::string& script, platform::Error error) {
    answers_[script] = {nullptr, std::move(error)};
}

void ScriptedPage::releaseAnswers() {
    // Holding ends and the list is moved out before any continuation runs, so a script evaluated
    // from one is answered at once and cannot disturb the loop.
    holding_ = false;
    auto held = std::move(held_);
    held_.clear();
    auto webView = webView_.lock();
    for (auto& [script, done] : held) {
        // Once the web view is gone, the remaining continuations are dropped without being called.
        if (!webView) break;
        // Looked up now and not when the script came in, so answers set during the hold still
        // apply.
        auto [result, error] = answerFor(*webView, script);
        done(std::move(result), std::move(error));
    }
}

bool ScriptedPage::sendEvent(const nlohmann::json& id, const std::string& type, const nlohmann::json& payload) {
    return navigate(eventURL(id, type, payload));
}

bool ScriptedPage::confirm(long long messageId) { return navigate(callbackURL(messageId)); }

std::string ScriptedPage::eventURL(const nlohmann::json& id, const std::string& type, const nlohmann::json& payload) {
    const nlohmann::json envelope = {{"id", id}, {"type", type}, {"payload", payload}};
    // A string id goes into the path without the quotes dump() would add; the envelope keeps the
    // id's JSON type.
    const std::string idText = id.is_string() ? id.get<std::string>() : id.dump();
    return "jockey://event/" + platform::Url::encodePathSegment(idText) + "?" +
           platform::Url::encodeFormComponent(envelope.dump());
}

std::string ScriptedPage::callbackURL(long long messageId) {
    return "jockey://callback/" + std::to_string(messageId);
}

// Splits at the first two separators only, so commas in the payload do no harm. For ready", 5,
// {"a":1} the type ends at 5, the number starts at 8 and ends at 9, and the payload starts at 11.
// The type is not unescaped.
std::optional<ScriptedPage::Trigger> ScriptedPage::parseTrigger(const std::string& script) {
    auto arguments = callArguments(script, triggerPrefix);
    if (!arguments) return std::nullopt;
    const auto typeEnd = arguments->find("\", ");
    if (typeEnd == std::string_view::npos) return std::nullopt;
    const auto numberEnd = arguments->find(", ", typeEnd + 3);
    if (numberEnd == std::string_view::npos) return std::nullopt;
    Trigger trigger;
    trigger.type = std::string(arguments->substr(0, typeEnd));
    try {
        std::size_t used = 0;
        const std::string number(arguments->substr(typeEnd + 3, numberEnd - typeEnd - 3));
        trigger.messageId = std::stoll(number, &used);
        // stoll stops at the first character it cannot use, so 5x would pass as 5 without this
        // check. Text with no number, or one out of range, throws instead.
        if (used != number.size()) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // With exceptions switched off, malformed JSON comes back as a discarded value.
    trigger.payload = nlohmann::json::parse(arguments->substr(numberEnd + 2), nullptr, false);
    if (trigger.payload.is_discarded()) return std::nullopt;
    return trigger;
}

std::optional<std::string> ScriptedPage::parseTriggerCallback(const std::string& script) {
    auto arguments = callArguments(script, callbackPrefix);
    if (!arguments || !arguments->ends_with('"')) return std::nullopt;
    // Drops the closing quote and leaves escapes in the text as they are.
    return std::string(arguments->substr(0, arguments->size() - 1));
}

std::pair<nlohmann::json, std::optional<platform::Error>> ScriptedPage::answerFor(platform::WebView& webView,
                                                                                 const std::string& script) const {
    // Scripted answers come first, so a test can override even the user agent. A script nobody
    // prepared gets null without an error.
    if (auto found = answers_.find(script); found != answers_.end()) return found->second;
    if (platform::DefaultPageHost::readsUserAgent(script)) return {webView.userAgent(), std::nullopt};
    return {nullptr, std::nullopt};
}

void ScriptedPage::record(const std::string& script) {
    scripts_.push_back(script);
    if (auto trigger = parseTrigger(script)) {
        triggers_.push_back(*trigger);
        if (confirmsTriggers_) confirm(trigger->messageId);
    } else if (auto callback = parseTriggerCallback(script)) {
        triggerCallbacks_.push_back(*callback);
    }
}

bool ScriptedPage::navigate(const std::string& url) {
    auto webView = webView_.lock();
    if (!webView) return false;
    platform::HeadlessPage page(*webView);
    // An embedded frame takes precedence, and fromMainFrame_ then has no effect.
    if (embeddedFrame_) return page.subFrameNavigates(*embeddedFrame_, url);
    return page.pageNavigates(url, platform::NavigationType::other, fromMainFrame_);
}

}  // namespace testing_support
