/*
 * Carries out page commands on the web page in front. Each action is a lambda given to
 * onFrontPage, which goes from the front screen to its web view and on to the console page
 * registered for it. The first step that finds nothing ends the command with its own refusal. An
 * empty Refusal means the action was carried out.
 */
#include "ConsolePageActions.h"

#include <functional>
#include <memory>

#include "ConsolePageHost.h"
#include "PageHostRegistry.h"
#include "ScreenLocator.h"
#include "platform/screen/ViewController.h"
#include "platform/web/HeadlessPage.h"
#include "platform/web/WebView.h"

namespace sim::ConsolePageActions {
namespace {

constexpr const char* userNameField = "username";
constexpr const char* passwordField = "password";

// Acts on the console page of the front screen's web view; refused when there is none.
Refusal onFrontPage(const PageHostRegistry& pages, const std::function<Refusal(ConsolePageHost&)>& action) {
    auto screen = ScreenLocator::frontScreen();
    if (!screen) return "no screen is showing";
    auto webView = ScreenLocator::webViewIn(*screen);
    if (!webView) return "the front screen " + screen->className() + " shows no web page";
    auto host = pages.hostOf(*webView);
    // A web view can be in front without being in the registry, so this is a case apart from
    // having no web view.
    if (!host) return "the front web view has no console page";
    return action(*host);
}

}  // namespace

Refusal submitLogin(const PageHostRegistry& pages, const std::string& user, const std::string& password) {
    // The return type is spelled out because the lambda returns both nullopt and text. Capturing
    // by reference works because onFrontPage runs the action before it returns.
    return onFrontPage(pages, [&](ConsolePageHost& page) -> Refusal {
        platform::HeadlessPage headless(page.webView());
        // The field names must match those of the page's form.
        if (headless.submitForm({{userNameField, user}, {passwordField, password}})) return std::nullopt;
        return "the front page (" + page.webView().url() + ") has no form to submit";
    });
}

Refusal sendEvent(const PageHostRegistry& pages, const std::string& type, const nlohmann::json& payload) {
    return onFrontPage(pages, [&](ConsolePageHost& page) -> Refusal {
        // Once a page is found, sending is not refused; the event's identifier is dropped here.
        page.sendEvent(type, payload);
        return std::nullopt;
    });
}

Refusal followLink(const PageHostRegistry& pages, const std::string& url) {
    return onFrontPage(pages, [&](ConsolePageHost& page) -> Refusal {
        platform::HeadlessPage(page.webView()).followLink(url);
        return std::nullopt;
    });
}

Refusal confirm(const PageHostRegistry& pages, std::optional<long long> id) {
    return onFrontPage(pages, [&](ConsolePageHost& page) -> Refusal {
        // The page answers how many messages it confirmed. Zero is a refusal, whether the
        // identifier is unknown or nothing was pending.
        if (page.confirm(id) > 0) return std::nullopt;
        return id ? "the page has no pending message " + std::to_string(*id) : "the page has no pending message";
    });
}

}  // namespace sim::ConsolePageActions
