/*
 * Plays the page's side of the bridge for one web view. Scripts from the application arrive in
 * evaluate, where a trigger is journaled and queued until confirm answers it with a callback
 * address. Events go the other way, through sendEvent. Both directions end in navigateFrame, and
 * loading a document resets the queue, the numbering and the title.
 */
#include "ConsolePageHost.h"

#include <algorithm>

#include "EventJournal.h"
#include "SandboxPageScript.h"
#include "ScreenLocator.h"
#include "platform/screen/ViewController.h"
#include "platform/web/DefaultPageHost.h"
#include "platform/web/HeadlessPage.h"
#include "platform/web/LoadedDocument.h"
#include "platform/web/WebView.h"
#include "web/RVNInterceptURLViewController.h"

namespace sim {

ConsolePageHost::ConsolePageHost(platform::WebView& webView, EventJournal& journal)
    : webView_(webView), journal_(journal) {}

void ConsolePageHost::evaluate(platform::WebView& webView, const std::string& script, ScriptResult done) {
    // Each branch calls done once before it returns, so the caller gets an answer for any script.
    if (auto trigger = BridgeScript::parseTrigger(script)) {
        const auto owner = ScreenLocator::ownerOf(webView);
        // Has to precede the move into pending_ below, which takes the trigger's contents. The
        // owner is null when no screen holds the web view.
        journal_.bridgeEventSent(trigger->id, trigger->type, trigger->payload,
                                 owner ? nlohmann::json(owner->className()) : nlohmann::json(nullptr));
        pending_.push_back(std::move(*trigger));
        done(nullptr, std::nullopt);
        return;
    }
    if (platform::DefaultPageHost::readsUserAgent(script)) {
        done(webView.userAgent(), std::nullopt);
        return;
    }
    // Without a title the script falls through to the null answer.
    if (script == RVNInterceptURLViewController::appTitleScript && appTitle_) {
        done(*appTitle_, std::nullopt);
        return;
    }
    done(nullptr, std::nullopt);
}

void ConsolePageHost::documentLoaded(platform::WebView& /*webView*/, const platform::LoadedDocument& document) {
    // A new page: messages to the old one can no longer be confirmed, and its own events count
    // from 0 again.
    pending_.clear();
    nextEventId_ = 0;
    appTitle_ = SandboxPageScript::appTitle(document.body);
    // Runs last, so the events sent on load are numbered from 0 and the new title is already in
    // place.
    for (const auto& [type, payload] : SandboxPageScript::onLoad(document)) sendEvent(type, payload);
}

long long ConsolePageHost::sendEvent(const std::string& type, const nlohmann::json& payload) {
    const long long id = nextEventId_++;
    // Journaled before the navigation, so the event stands ahead of whatever the navigation leads
    // to.
    journal_.pageEventSent(id, type, payload);
    navigateFrame(BridgeScript::eventURL(id, type, payload));
    return id;
}

std::size_t ConsolePageHost::confirm(std::optional<long long> id) {
    std::vector<BridgeTrigger> confirmed;
    // Moves the messages to confirm to the back and keeps the order within both parts. With 3, 5
    // and 7 pending, confirming 5 keeps 3 and 7; without an id none are kept, and an unknown id
    // confirms none.
    auto keep = std::stable_partition(pending_.begin(), pending_.end(),
                                      [&id](const BridgeTrigger& trigger) { return id && trigger.id != *id; });
    confirmed.assign(std::make_move_iterator(keep), std::make_move_iterator(pending_.end()));
    pending_.erase(keep, pending_.end());
    // The queue is already updated and the loop walks a local list, so a trigger arriving during a
    // callback can be queued without disturbing it.
    for (const auto& trigger : confirmed) navigateFrame(BridgeScript::callbackURL(trigger.id));
    return confirmed.size();
}

void ConsolePageHost::navigateFrame(const std::string& url) {
    platform::HeadlessPage(webView_).pageNavigates(url, platform::NavigationType::other, false);
}

}  // namespace sim
