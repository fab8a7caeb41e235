#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "ApplicationEventLog.h"
#include "CommandTable.h"
#include "ConsoleHost.h"
#include "DumpComposer.h"
#include "gtk/app/PageBridgeRecorder.h"
#include "gtk/app/PageDriver.h"

namespace platform {
class WebView;
}

namespace trakko {

class TrakkoRun;

// The console's host on the window (trakko --script): the console's commands, plus
// "screenshot <file>", on the real window and its WebKitGTK pages. Time is real: advance
// waits on the GLib loop, settle waits until the queue, the transfers and the page loads have
// been quiet for a moment. The pages are the real ones: "page" sends through their bridge
// script, "link" follows as PageDriver::followLink does, and they confirm native messages on
// their own, so "confirm" is refused, as is "relaunch" (a second trakko on the same
// --state-dir is the relaunch). "reachability" can be set only when the run does not follow
// the machine's network monitor (with --sandbox). Make it before the application launches,
// so that every web view's bridge traffic reaches the dump.
class GtkConsoleHost final : public sim::ConsoleHost {
public:
    GtkConsoleHost(TrakkoRun& run, std::ostream& out, std::ostream& err);

    const std::vector<sim::CommandSpec>& commands() const override { return commands_; }

    bool launched() const override;
    void launch(const platform::ApplicationLaunchOptions& options) override;
    sim::Refusal relaunch() override;
    platform::Environment& environment() override;
    platform::Reachability* scriptedReachability() override;
    sim::SimSandbox* sandbox() override;
    std::optional<std::string> variable(const std::string& name) const override;

    void advance(double seconds) override;
    void settle() override;

    sim::Refusal submitLogin(const std::string& user, const std::string& password) override;
    sim::Refusal sendPageEvent(const std::string& type, const nlohmann::json& payload) override;
    sim::Refusal followLink(const std::string& url) override;
    sim::Refusal confirmMessages(std::optional<long long> id) override;

protected:
    nlohmann::json composeDump() override;

private:
    // Acts on the web view the front screen shows; refused when it shows none.
    static sim::Refusal onShownPage(const std::function<sim::Refusal(platform::WebView&)>& action);
    std::vector<sim::CommandSpec> windowCommands();

    TrakkoRun& run_;
    PageDriver pages_;
    PageBridgeRecorder bridge_;
    sim::ApplicationEventLog events_;
    sim::DumpComposer composer_;
    std::vector<sim::CommandSpec> commands_;
};

}  // namespace trakko
