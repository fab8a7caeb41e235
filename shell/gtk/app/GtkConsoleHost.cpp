/*
 * Carries out console commands on the running GTK window by passing them on: launching and the
 * environment to the run, time and screenshots to its front end, page actions to PageDriver. The
 * page commands share onShownPage, which finds the web view in front or explains why there is
 * none. A command answers with a refusal text, or with nullopt when it was carried out. Dumps are
 * composed from the window's web views and the addresses opened so far.
 */
#include "gtk/app/GtkConsoleHost.h"

#include <string_view>

#include "Arguments.h"
#include "ScreenLocator.h"
#include "SettingVariable.h"
#include "gtk/app/TrakkoRun.h"
#include "gtk/app/WindowWebViews.h"
#include "gtk/platform/MonitorReachability.h"
#include "platform/Environment.h"
#include "platform/screen/ViewController.h"
#include "platform/web/WebView.h"

namespace trakko {

GtkConsoleHost::GtkConsoleHost(TrakkoRun& run, std::ostream& out, std::ostream& err)
    : ConsoleHost("trakko", out, err),
      run_(run),
      pages_(run.frontEnd()),
      bridge_(journal()),
      events_(journal(), run.environment().clock()),
      composer_(journal(), run.sandbox(), run.environment().clock()),
      commands_(windowCommands()) {}

// Starts from the shared command list and replaces only the behaviour of "screenshot"; the other
// commands stay as they are.
std::vector<sim::CommandSpec> GtkConsoleHost::windowCommands() {
    std::vector<sim::CommandSpec> commands = sim::commandList();
    // The console's screenshot only says where it exists; here it draws the window.
    for (sim::CommandSpec& command : commands) {
        if (std::string_view(command.name) != "screenshot") continue;
        command.needsLaunch = true;
        // The handler captures this host and ignores the one passed in, so the table must not be
        // used after the host is gone.
        command.run = [this](sim::ConsoleHost&, const sim::Arguments& arguments) {
            arguments.expectCount(1, 1);
            if (!run_.frontEnd().screenshot(arguments.word(0))) arguments.fail("cannot write " + arguments.word(0));
        };
        command.description = "a PNG of the window as drawn now";
    }
    return commands;
}

bool GtkConsoleHost::launched() const { return run_.launched(); }

void GtkConsoleHost::launch(const platform::ApplicationLaunchOptions& options) { run_.launch(options); }

sim::Refusal GtkConsoleHost::relaunch() {
    return "not available in the window (a second trakko on the same --state-dir is the relaunch)";
}

platform::Environment& GtkConsoleHost::environment() { return run_.environment(); }

platform::Reachability* GtkConsoleHost::scriptedReachability() {
    platform::Reachability& reachability = run_.environment().reachability();
    // A MonitorReachability follows the machine's network, so null is returned to say it cannot be
    // scripted; any other kind is handed out for setting.
    if (dynamic_cast<platform::gtk::MonitorReachability*>(&reachability)) return nullptr;
    return &reachability;
}

sim::SimSandbox* GtkConsoleHost::sandbox() { return run_.sandbox(); }

void GtkConsoleHost::advance(double seconds) { run_.frontEnd().runFor(seconds); }

void GtkConsoleHost::settle() {
    // Running into the time limit is only reported as a notice; the command itself does not fail.
    if (!pages_.settle()) notice("settle: work was still outstanding after the real-time limit");
}

nlohmann::json GtkConsoleHost::composeDump() {
    return composer_.compose(windowWebViews(), run_.frontEnd().opener().opened());
}

std::optional<std::string> GtkConsoleHost::variable(const std::string& name) const {
    return sim::settingVariable(run_.environment().bundle(), run_.buildSettings(), name);
}

// The action runs only when the front screen shows a web view, so it can take a reference without
// checking. Its own refusal is passed on unchanged.
sim::Refusal GtkConsoleHost::onShownPage(const std::function<sim::Refusal(platform::WebView&)>& action) {
    auto screen = sim::ScreenLocator::frontScreen();
    if (!screen) return "no screen is showing";
    auto webView = PageDriver::shownWebView();
    if (!webView) return "the front screen " + screen->className() + " shows no web page";
    return action(*webView);
}

sim::Refusal GtkConsoleHost::submitLogin(const std::string& user, const std::string& password) {
    return onShownPage([&](platform::WebView& webView) -> sim::Refusal {
        // The driver's true means the form was found and becomes nullopt; false becomes a refusal
        // naming the page's address, which helps when a script is on the wrong page.
        if (pages_.submitLogin(webView, user, password)) return std::nullopt;
        return "the front page (" + webView.url() + ") has no login form";
    });
}

sim::Refusal GtkConsoleHost::sendPageEvent(const std::string& type, const nlohmann::json& payload) {
    return onShownPage([&](platform::WebView& webView) -> sim::Refusal {
        if (pages_.sendEvent(webView, type, payload)) return std::nullopt;
        return "the front page (" + webView.url() + ") has no bridge script";
    });
}

sim::Refusal GtkConsoleHost::followLink(const std::string& url) {
    return onShownPage([&](platform::WebView& webView) -> sim::Refusal {
        if (pages_.followLink(webView, url)) return std::nullopt;
        return "the front page (" + webView.url() + ") has no link to " + url;
    });
}

// Refuses whatever id is given, which is why the parameter has no name.
sim::Refusal GtkConsoleHost::confirmMessages(std::optional<long long>) {
    return "not available in the window: its pages confirm native messages themselves";
}

}  // namespace trakko
