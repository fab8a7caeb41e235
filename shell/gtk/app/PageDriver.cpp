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

constexpr double quietSeconds = 0.4;

std::string quoted(const std::string& text) { return nlohmann::json(text).dump(); }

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
    return content ? sim::ScreenLocator::webViewIn(*content) : sim::ScreenLocator::webViewIn(*front);
}

std::optional<nlohmann::json> PageDriver::evaluate(platform::WebView& webView, const std::string& script) {
    auto answer = std::make_shared<std::optional<nlohmann::json>>();
    auto done = std::make_shared<bool>(false);
    webView.evaluateJavaScript(script, [answer, done](nlohmann::json result, std::optional<platform::Error> error) {
        if (!error) *answer = std::move(result);
        *done = true;
    });
    frontEnd_.runUntil([done] { return *done; }, settleLimitSeconds);
    return *answer;
}

bool PageDriver::submitLogin(platform::WebView& webView, const std::string& username, const std::string& password) {
    const std::string script =
        "(function(){var f=document.querySelector('input[name=username]');"
        "var p=document.querySelector('input[name=password]');if(!f||!p)return false;"
        "f.value=" + quoted(username) + ";p.value=" + quoted(password) + ";"
        "var form=f.form;var b=form.querySelector('[type=submit]');"
        "if(b){b.click();}else{form.submit();}return true;})()";
    const auto answer = evaluate(webView, script);
    return answer && answer->is_boolean() && answer->get<bool>();
}

bool PageDriver::clickLinkContaining(platform::WebView& webView, const std::string& text) {
    const std::string script =
        "(function(){var t=" + quoted(text) + ";var links=document.querySelectorAll('a[href]');"
        "for(var i=0;i<links.length;i++){if(links[i].href.indexOf(t)>=0){links[i].click();return true;}}"
        "return false;})()";
    const auto answer = evaluate(webView, script);
    return answer && answer->is_boolean() && answer->get<bool>();
}

bool PageDriver::quiet() const {
    platform::MainQueue& queue = platform::Environment::current().mainQueue();
    const auto next = queue.nextDueTime();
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
