#include "Arguments.h"
#include "CommandTable.h"
#include "ConsolePageHost.h"
#include "ConsoleSession.h"
#include "ScreenLocator.h"
#include "platform/screen/ViewController.h"
#include "platform/web/HeadlessPage.h"
#include "platform/web/WebView.h"

namespace sim {
namespace {

constexpr const char* userNameField = "username";
constexpr const char* passwordField = "password";
constexpr const char* externalTarget = "target=external";

// The page of the front screen's web view.
std::shared_ptr<ConsolePageHost> frontPage(ConsoleSession& session, const Arguments& arguments) {
    auto screen = ScreenLocator::frontScreen();
    if (!screen) arguments.fail("no screen is showing");
    auto webView = ScreenLocator::webViewIn(*screen);
    if (!webView) arguments.fail("the front screen " + screen->className() + " shows no web page");
    auto host = session.run().pages().hostOf(*webView);
    if (!host) arguments.fail("the front web view has no console page");
    return host;
}

// The address with the query member that marks a link for the system browser, before any
// fragment.
std::string markedExternal(const std::string& url) {
    const auto fragment = url.find('#');
    const std::string address = url.substr(0, fragment);
    const std::string rest = fragment == std::string::npos ? std::string() : url.substr(fragment);
    const char separator = address.find('?') == std::string::npos ? '?' : '&';
    return address + separator + externalTarget + rest;
}

void login(ConsoleSession& session, const Arguments& arguments) {
    arguments.expectCount(2, 2);
    auto page = frontPage(session, arguments);
    platform::HeadlessPage headless(page->webView());
    if (!headless.submitForm({{userNameField, arguments.word(0)}, {passwordField, arguments.word(1)}})) {
        arguments.fail("the front page (" + page->webView().url() + ") has no form to submit");
    }
}

void pageEvent(ConsoleSession& session, const Arguments& arguments) {
    arguments.expectCount(1, 2);
    const nlohmann::json payload = arguments.has(1) ? arguments.json(1) : nlohmann::json::object();
    frontPage(session, arguments)->sendEvent(arguments.word(0), payload);
}

void link(ConsoleSession& session, const Arguments& arguments) {
    arguments.expectCount(1, 2);
    const bool external = arguments.has(1) && arguments.choice(1, {"external"}) == "external";
    const std::string url = external ? markedExternal(arguments.word(0)) : arguments.word(0);
    auto page = frontPage(session, arguments);
    platform::HeadlessPage(page->webView()).followLink(url);
}

void confirm(ConsoleSession& session, const Arguments& arguments) {
    arguments.expectCount(0, 1);
    const std::optional<long long> id = arguments.has(0) ? std::optional<long long>(arguments.integer(0)) : std::nullopt;
    if (frontPage(session, arguments)->confirm(id) == 0) {
        arguments.fail(id ? "the page has no pending message " + std::to_string(*id) : "the page has no pending message");
    }
}

}  // namespace

std::vector<CommandSpec> pageCommands() {
    return {
        {"login", "login <user> <password>", true, login},
        {"page", "page <event type> [<json payload>]", true, pageEvent},
        {"link", "link <url> [external]", true, link},
        {"confirm", "confirm [<id>]", true, confirm},
    };
}

}  // namespace sim
