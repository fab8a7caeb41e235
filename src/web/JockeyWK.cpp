/*
 * Carries messages both ways between page scripts and native handlers. An incoming navigation
 * passes receive, which checks scheme and sender, and then handleBridgeURL, which leads an event
 * to the handlers of its type and a callback to its stored completion. An outgoing message takes
 * its number from a counter, and its completion waits under that number until the page confirms.
 * The static functions work on the shared instance, so listeners, completions and the counter are
 * common to its web views.
 */
#include "web/JockeyWK.h"

#include <charconv>
#include <cstdint>

#include "platform/Environment.h"
#include "platform/JsonReader.h"
#include "platform/StringFormat.h"
#include "platform/net/Url.h"
#include "services/DebugLog.h"
#include "web/JsonObjectText.h"

using nlohmann::json;
using platform::WebView;

namespace {

// The envelope's "id" as the platform prints an object with "%@".
std::string messageIdText(const json& envelope) {
    const auto id = envelope.find("id");
    // An envelope without an id is still confirmed, with "(null)" as its identifier.
    return id == envelope.end() ? "(null)" : jsonObjectText(*id);
}

// Weak, so that a handler still holding its complete function does not keep the web view alive.
std::weak_ptr<WebView> weakOf(WebView& webView) {
    return std::static_pointer_cast<WebView>(webView.shared_from_this());
}

void evaluate(WebView& webView, const std::string& script) { webView.evaluateJavaScript(script); }

void confirmToPage(WebView& webView, const std::string& message) {
    evaluate(webView, platform::stringWithFormat(JockeyWK::triggerCallbackFormat,
                                                 {JockeyWK::scriptStringBody(message)}));
}

}  // namespace

JockeyWK::JockeyWK(JockeyTrustedHosts trustedHosts) : trustedHosts_(std::move(trustedHosts)) {}

JockeyWK& JockeyWK::shared() {
    return platform::Environment::current().shared<JockeyWK>(
        [] { return std::make_unique<JockeyWK>(JockeyTrustedHosts::fromBuildSettings()); });
}

// ---- Registration

JockeyWK::AsyncHandler JockeyWK::wrap(PlainHandler handler) {
    // Calling complete right after the handler lets plain handlers count towards the confirmation
    // like asynchronous ones.
    return [handler = std::move(handler)](WebView&, const json& payload, Complete complete) {
        handler(payload);
        complete();
    };
}

void JockeyWK::append(const std::string& type, AsyncHandler handler) {
    auto& list = listeners_[type];
    // The list is copied, extended and swapped in, never changed in place, because an event being
    // delivered may still be walking the old one.
    auto grown = list ? std::make_shared<Handlers>(*list) : std::make_shared<Handlers>();
    grown->push_back(std::move(handler));
    list = std::move(grown);
}

void JockeyWK::replace(const std::string& type, AsyncHandler handler) {
    // Swaps in a new list as append does; a delivery under way finishes with the handlers it
    // started with.
    listeners_[type] = std::make_shared<const Handlers>(Handlers{std::move(handler)});
}

void JockeyWK::onPerform(const std::string& type, PlainHandler handler) { shared().append(type, wrap(std::move(handler))); }

void JockeyWK::onPerformAsync(const std::string& type, AsyncHandler handler) {
    shared().append(type, std::move(handler));
}

void JockeyWK::onFromWebViewPerform(const std::string& type, WebView&, PlainHandler handler) {
    shared().replace(type, wrap(std::move(handler)));
}

void JockeyWK::onFromWKWebViewPerformAsync(const std::string& type, WebView&, AsyncHandler handler) {
    shared().replace(type, std::move(handler));
}

void JockeyWK::off(const std::string& type, WebView& fromWebView) {
    const auto identity = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&fromWebView));
    shared().listeners_.erase(platform::stringWithFormat(offKeyFormat, {type, identity}));
}

std::size_t JockeyWK::listenerCount(const std::string& type) const {
    const auto found = listeners_.find(type);
    return found == listeners_.end() ? 0 : found->second->size();
}

bool JockeyWK::hasCallback(long long message) const { return callbacks_.count(std::to_string(message)) > 0; }

// ---- Sending

void JockeyWK::sendWithPayloadToWebView(const std::string& type, const json& payload, WebView& webView) {
    // The empty completion means that nothing is stored, so a confirmation from the page finds no
    // entry and is ignored.
    shared().send(type, payload, webView, {});
}

void JockeyWK::sendWithPayloadToWebViewPerform(const std::string& type, const json& payload, WebView& webView,
                                               Complete completion) {
    shared().send(type, payload, webView, std::move(completion));
}

void JockeyWK::send(const std::string& type, const json& payload, WebView& webView, Complete completion) {
    const long message = messageCount_;
    // Stored before the script runs, so that a confirmation arriving during the evaluation already
    // finds it.
    if (completion) callbacks_[std::to_string(message)] = std::move(completion);
    // The type goes inside the format's quotes and needs escaping; the payload stands unquoted, as
    // a script value.
    evaluate(webView, platform::stringWithFormat(triggerFormat, {scriptStringBody(type), message, payloadText(payload)}));
    messageCount_ = message + 1;
}

std::string JockeyWK::payloadText(const json& payload) {
    // Invalid UTF-8 is replaced; the default handling would throw.
    return payload.dump(2, ' ', false, json::error_handler_t::replace);
}

std::string JockeyWK::scriptStringBody(const std::string& text) {
    const std::string quoted = json(text).dump(-1, ' ', true, json::error_handler_t::replace);
    return quoted.substr(1, quoted.size() - 2);
}

// ---- Receiving

// Without an engine's word on the sender, the main frame's shown document is taken to send.
bool JockeyWK::webView(WebView& webView, const std::string& withUrl) {
    platform::NavigationAction action{platform::URLRequest::withURL(withUrl)};
    action.source = platform::NavigationSource{webView.url(), true};
    return shared().receive(webView, action);
}

bool JockeyWK::webView(WebView& webView, const platform::NavigationAction& action) {
    return shared().receive(webView, action);
}

bool JockeyWK::receive(WebView& webView, const platform::NavigationAction& action) {
    const std::string& url = action.request.url;
    // Ordinary addresses leave here before the sender is looked at, so page navigation does not
    // depend on the allowed origins.
    if (platform::URLRequest::withURL(url).scheme() != scheme) return true;
    const auto& source = action.source;
    // The test for a missing source must come first, as the later ones dereference it.
    if (!source || !source->isMainFrame || !trustedHosts_.allowsPageAt(source->documentURL)) {
        RVN_DLOG("JockeyWK dropped %@ sent by the untrusted document %@", url,
                 source ? source->documentURL : std::string("(unknown)"));
        return false;
    }
    return handleBridgeURL(webView, url);
}

// Each way out returns false, so a malformed address or an unknown host also cancels the
// navigation.
bool JockeyWK::handleBridgeURL(WebView& webView, const std::string& url) {
    const auto parsed = platform::Url::parse(url);
    if (!parsed) return false;
    const std::string host = JockeyTrustedHosts::normalisedHost(parsed->host());
    if (host == eventHost) {
        triggerEventFromWebView(webView, envelopeOfQuery(parsed->query()));
    } else if (host == callbackHost) {
        if (const auto message = messageOfPath(parsed->path().substr(1))) triggerCallbackForMessage(*message);
    }
    return false;
}

json JockeyWK::envelopeOfQuery(const std::string& query) {
    // The whole query is the envelope, not key=value pairs, and must be decoded before it is
    // parsed. Text that fails to parse becomes null, which triggerEventFromWebView ignores.
    const std::string text = platform::Url::percentDecode(query);
    return platform::JsonReader::value(text, maximumEnvelopeDepth).value_or(nullptr);
}

std::optional<long long> JockeyWK::messageOfPath(const std::string& path) {
    long long message = 0;
    const char* first = path.data();
    const char* last = path.data() + path.size();
    // from_chars does not accept a leading plus sign, so it is stepped over.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, message);
    // Parsing ends at the first character that is not a digit, so "12/x" gives 12. No digits, or a
    // number too large for long long, gives none.
    if (error != std::errc() || end == first) return std::nullopt;
    return message;
}

void JockeyWK::triggerEventFromWebView(WebView& webView, const json& withData) {
    if (!withData.is_object()) return;
    const auto type = withData.find("type");
    if (type == withData.end() || !type->is_string()) return;
    const auto found = listeners_.find(type->get<std::string>());
    // An event nobody listens to is dropped without a confirmation.
    if (found == listeners_.end()) return;

    // The list as it stands now: handlers may register again while they run.
    const std::shared_ptr<const Handlers> handlers = found->second;
    const json payload = withData.value("payload", json());
    // Shared by the copies of complete handed to the handlers. With two handlers the first call
    // raises it to 1 and returns, and the second reaches 2 and confirms. Each handler must
    // therefore call complete exactly once: a missing call withholds the confirmation, an extra
    // one sends it again.
    auto completed = std::make_shared<std::size_t>(0);
    // The identifier is captured as text because a handler may complete after the envelope is
    // gone.
    Complete complete = [sender = weakOf(webView), message = messageIdText(withData), completed,
                         needed = handlers->size()] {
        if (++*completed < needed) return;
        // If the web view no longer exists, the confirmation is skipped.
        if (auto page = sender.lock()) confirmToPage(*page, message);
    };
    for (const auto& handler : *handlers) handler(webView, payload, complete);
}

void JockeyWK::triggerCallbackForMessage(long long message) {
    const auto found = callbacks_.find(std::to_string(message));
    if (found == callbacks_.end()) return;
    // Taken out and erased before it runs, so a completion runs at most once and may itself send
    // new messages. A second confirmation of the same number finds nothing.
    Complete completion = std::move(found->second);
    callbacks_.erase(found);
    if (completion) completion();
}

// Confirms at once with the given identifier, bypassing the count of handlers.
void JockeyWK::triggerCallbackOnWebView(WebView& webView, const std::string& forMessage) {
    confirmToPage(webView, forMessage);
}
