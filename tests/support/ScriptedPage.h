#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/web/PageHost.h"
#include "platform/web/WebView.h"

namespace testing_support {

// A hosted page played by the test, for a headless web view: it records every script native
// code evaluates (and reads the bridge's two calls out of them), answers scripts with the
// values the test set, and sends bridge events and confirmations the way the page's script
// library does, by navigating a frame to "jockey://" addresses. Main thread only.
class ScriptedPage : public platform::PageHost {
public:
    // A native-to-page message: Jockey.trigger("type", messageId, payload);
    struct Trigger {
        std::string type;
        long long messageId = 0;
        nlohmann::json payload;
    };

    // A new scripted page, installed as the page host of the (headless) web view.
    static std::shared_ptr<ScriptedPage> attachTo(const std::shared_ptr<platform::WebView>& webView);

    void evaluate(platform::WebView& webView, const std::string& script, ScriptResult done) override;
    void documentLoaded(platform::WebView& webView, const platform::LoadedDocument& document) override;

    // What the page received, oldest first.
    const std::vector<std::string>& scripts() const { return scripts_; }
    const std::vector<Trigger>& triggers() const { return triggers_; }
    // The identifiers of Jockey.triggerCallback("id"); calls.
    const std::vector<std::string>& triggerCallbacks() const { return triggerCallbacks_; }
    // The addresses of the documents loaded into the page.
    const std::vector<std::string>& loadedDocuments() const { return loadedDocuments_; }
    void clearRecords();

    // Answers. A script answered nowhere gives null; "navigator.userAgent" gives the web
    // view's user agent unless the test set another answer.
    void answer(const std::string& script, nlohmann::json result);
    void answerWithError(const std::string& script, platform::Error error);
    // While held, scripts get no answer until releaseAnswers() (a page that is slow, or
    // never answers).
    void holdAnswers() { holding_ = true; }
    void releaseAnswers();
    std::size_t heldAnswerCount() const { return held_.size(); }
    // Confirms every Jockey.trigger message as soon as it arrives.
    void setConfirmsTriggers(bool confirms) { confirmsTriggers_ = confirms; }
    // Bridge addresses are sent from a sub-frame (as the page's script library does) unless
    // this is set.
    void setSendsFromMainFrame(bool mainFrame) { fromMainFrame_ = mainFrame; }
    // Bridge addresses come from a script of an embedded frame showing this document (none:
    // from the page itself).
    void setSendsFromEmbeddedFrame(std::optional<std::string> frameDocumentURL) {
        embeddedFrame_ = std::move(frameDocumentURL);
    }

    // The page sends a bridge event ({"id", "type", "payload"}); false when no web view.
    bool sendEvent(const nlohmann::json& id, const std::string& type,
                   const nlohmann::json& payload = nlohmann::json::object());
    // The page confirms native message n; false when no web view.
    bool confirm(long long messageId);

    // The wire forms.
    static std::string eventURL(const nlohmann::json& id, const std::string& type, const nlohmann::json& payload);
    static std::string callbackURL(long long messageId);
    static std::optional<Trigger> parseTrigger(const std::string& script);
    static std::optional<std::string> parseTriggerCallback(const std::string& script);

private:
    std::pair<nlohmann::json, std::optional<platform::Error>> answerFor(platform::WebView& webView,
                                                                       const std::string& script) const;
    void record(const std::string& script);
    bool navigate(const std::string& url);

    std::weak_ptr<platform::WebView> webView_;
    std::vector<std::string> scripts_;
    std::vector<Trigger> triggers_;
    std::vector<std::string> triggerCallbacks_;
    std::vector<std::string> loadedDocuments_;
    std::map<std::string, std::pair<nlohmann::json, std::optional<platform::Error>>> answers_;
    std::vector<std::pair<std::string, ScriptResult>> held_;
    bool holding_ = false;
    bool confirmsTriggers_ = false;
    bool fromMainFrame_ = false;
    std::optional<std::string> embeddedFrame_;
};

}  // namespace testing_support
