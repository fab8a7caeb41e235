/*
 * Drives web pages by running small scripts in them and waiting for the answers while the front
 * end's loop keeps turning. The page actions build a script and pass it to answersTrue(), which
 * repeats evaluate() until the script reports success or the grace period ends; sendEvent() asks
 * just once. settle() is the separate wait for the consequences of an action, since the actions
 * return as soon as the page has accepted them.
 */
#include "gtk/app/PageDriver.h"

#include <chrono>

#include "ScreenLocator.h"
#include "gtk/platform/GtkFrontEnd.h"
#include "platform/Environment.h"
#include "platform/screen/ViewController.h"
#include "platform/screen/Window.h"
#include "platform/web/WebView.h"

namespace trakko {
namespace {

// How long quiet() must hold without a break before settle() succeeds.
constexpr double quietSeconds = 0.4;
constexpr double renderGraceSeconds = 3;
constexpr double retryPauseSeconds = 0.1;

// A JSON string serves as a JavaScript string literal, so quotes, backslashes and line breaks in
// the text cannot end the literal early.
std::string quoted(const std::string& text) { return nlohmann::json(text).dump(); }

// Searches the whole tree below the view, so a loading web view counts even when another one is in
// front of it.
bool anyWebViewLoading(platform::View& view) {
    if (auto* web = dynamic_cast<platform::WebView*>(&view); web && web->isLoading()) return true;
    for (const auto& subview : view.subviews()) {
        if (anyWebViewLoading(*subview)) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<platform::WebView> PageDriver::shownWebView() {
    auto front = sim::ScreenLocator::frontScreen();
    if (!front) return nullptr;
    auto content = sim::ScreenLocator::visibleContent(front);
    // When the front screen has visible content, the search is confined to it; a web view
    // elsewhere in the front screen is then not used instead.
    return content ? sim::ScreenLocator::webViewIn(*content) : sim::ScreenLocator::webViewIn(*front);
}

std::optional<nlohmann::json> PageDriver::evaluate(platform::WebView& webView, const std::string& script) {
    // Held by shared pointers because the callback may run after the wait has timed out and this
    // method has returned; references to locals would dangle by then.
    auto answer = std::make_shared<std::optional<nlohmann::json>>();
    auto done = std::make_shared<bool>(false);
    webView.evaluateJavaScript(script, [answer, done](nlohmann::json result, std::optional<platform::Error> error) {
        if (!error) *answer = std::move(result);
        *done = true;
    });
    frontEnd_.runUntil([done] { return *done; }, settleLimitSeconds);
    return *answer;
}

// Pages draw much of their content with scripts after the load (and again after a bridge
// message): an action that finds nothing to act on yet is tried again for a short while.
bool PageDriver::answersTrue(platform::WebView& webView, const std::string& script) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::duration<double>(renderGraceSeconds);
    for (;;) {
        const auto answer = evaluate(webView, script);
        if (answer && answer->is_boolean() && answer->get<bool>()) return true;
        // Checked after the attempt, so the script runs at least once. The deadline does not
        // interrupt an evaluation in progress, which has its own, longer limit.
        if (clock::now() >= deadline) return false;
        frontEnd_.runFor(retryPauseSeconds);
    }
}

bool PageDriver::submitLogin(platform::WebView& webView, const std::string& username, const std::string& password) {
    // Returns false, and so is tried again, until both fields exist. Clicking the submit button
    // lets the page's own submit handlers run, which form.submit() bypasses; that is kept for
    // forms without such a button.
    const std::string script =
        "(function(){var f=document.querySelector('input[name=username]');"
        "var p=document.querySelector('input[name=password]');if(!f||!p)return false;"
        "f.value=" + quoted(username) + ";p.value=" + quoted(password) + ";"
        "var form=f.form;var b=form.querySelector('[type=submit]');"
        "if(b){b.click();}else{form.submit();}return true;})()";
    return answersTrue(webView, script);
}

bool PageDriver::clickLinkContaining(platform::WebView& webView, const std::string& text) {
    return clickLink(webView, text, false);
}

bool PageDriver::followLink(platform::WebView& webView, const std::string& text) {
    return clickLink(webView, text, true);
}

// A link made for an address is clicked like the page's own, so the navigation counts as a
// followed link.
bool PageDriver::clickLink(platform::WebView& webView, const std::string& text, bool followAddresses) {
    // The order of the tests matters. A full address is followed at once, without looking at the
    // page's links; then the links are searched; a text starting with "/" becomes a new link only
    // if none matched. The href property is the resolved address, so "/a" also matches a link
    // written relative to the page. With addresses false, just the search remains.
    const std::string script =
        "(function(t,addresses){"
        "function follow(href){var a=document.createElement('a');a.href=href;a.style.display='none';"
        "(document.body||document.documentElement).appendChild(a);a.click();a.remove();return true;}"
        "if(addresses&&/^https?:\\/\\//i.test(t))return follow(t);"
        "var links=document.querySelectorAll('a[href]');"
        "for(var i=0;i<links.length;i++){if(links[i].href.indexOf(t)>=0){links[i].click();return true;}}"
        "if(addresses&&t.charAt(0)==='/')return follow(t);"
        "return false;})(" + quoted(text) + "," + (followAddresses ? "true" : "false") + ")";
    return answersTrue(webView, script);
}

std::optional<long long> PageDriver::sendEvent(platform::WebView& webView, const std::string& type,
                                               const nlohmann::json& payload) {
    // The payload is encoded twice: dump() makes JSON text and quoted() makes that text a string
    // literal, which JSON.parse turns back into a value. {"a":1} thus travels as "{\"a\":1}".
    const std::string script =
        "(function(type,payload){var j=window.Jockey;if(!j||typeof j.send!=='function')return null;"
        "return j.send(type,JSON.parse(payload));})(" + quoted(type) + "," + quoted(payload.dump()) + ")";
    const auto answer = evaluate(webView, script);
    // Null from a page without the bridge and an identifier that is not an integer both end as no
    // value.
    if (!answer || !answer->is_number_integer()) return std::nullopt;
    return answer->get<long long>();
}

bool PageDriver::quiet() const {
    platform::MainQueue& queue = platform::Environment::current().mainQueue();
    const auto next = queue.nextDueTime();
    // Work scheduled for later does not count, otherwise a repeating timer would keep the window
    // from ever being quiet.
    const bool dueNow = next && *next <= queue.clock().now();
    if (dueNow || queue.externalWorkCount() > 0) return false;
    platform::Window* window = sim::ScreenLocator::window();
    return !(window && anyWebViewLoading(*window->view()));
}

bool PageDriver::settle(double limitSeconds) {
    using clock = std::chrono::steady_clock;
    auto quietSince = std::optional<clock::time_point>();
    return frontEnd_.runUntil(
        [&] {
            // Any activity restarts the count. If it is quiet from 1.0 s, busy at 1.3 s and quiet
            // again from 1.35 s, the wait succeeds at about 1.75 s, not at 1.4 s.
            if (!quiet()) {
                quietSince.reset();
                return false;
            }
            if (!quietSince) quietSince = clock::now();
            return clock::now() - *quietSince >= std::chrono::duration<double>(quietSeconds);
        },
        limitSeconds);
}

}  // namespace trakko
