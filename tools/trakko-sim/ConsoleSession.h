#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "ConsoleHost.h"
#include "DumpComposer.h"
#include "QueueDriver.h"
#include "SimSandbox.h"
#include "SimulatorRun.h"
#include "StateDirectory.h"

namespace sim {

// The console's host on the headless back end: the state directory, the in-process sandbox
// (with --sandbox), the build settings, and the current run of the application with its
// queue driver on the virtual clock and its dump composer. Pages are the console's own
// (ConsolePageHost): they confirm native messages only when the script says so.
class ConsoleSession final : public ConsoleHost {
public:
    // Throws std::runtime_error when the state directory, the settings file or the sandbox
    // cannot be had.
    ConsoleSession(const SimOptions& options, std::ostream& out, std::ostream& err);
    ~ConsoleSession() override;

    SimulatorRun& run() { return *run_; }
    QueueDriver& driver() { return *driver_; }

    const std::vector<CommandSpec>& commands() const override;

    bool launched() const override { return run_->launched(); }
    void launch(const platform::ApplicationLaunchOptions& options) override { run_->launch(options); }
    // Ends the run and starts a new one on the same state directory (and sandbox).
    Refusal relaunch() override;
    platform::Environment& environment() override { return run_->environment(); }
    platform::Reachability* scriptedReachability() override;
    SimSandbox* sandbox() override { return sandbox_.get(); }
    std::optional<std::string> variable(const std::string& name) const override;
    Refusal setPushRegistration(std::optional<long> failureCode) override;

    // On the virtual clock; waiting for network answers is bounded in real time.
    void advance(double seconds) override;
    void settle() override;

    Refusal submitLogin(const std::string& user, const std::string& password) override;
    Refusal sendPageEvent(const std::string& type, const nlohmann::json& payload) override;
    Refusal followLink(const std::string& url) override;
    Refusal confirmMessages(std::optional<long long> id) override;

protected:
    nlohmann::json composeDump() override;

private:
    void startRun();
    void endRun();
    void applyDeviceProperties();

    SimOptions options_;
    StateDirectory stateDirectory_;
    std::unique_ptr<SimSandbox> sandbox_;
    nlohmann::json buildSettings_ = nlohmann::json::object();
    std::unique_ptr<SimulatorRun> run_;
    std::unique_ptr<QueueDriver> driver_;
    std::unique_ptr<DumpComposer> composer_;
    std::optional<long> pushFailureCode_;
};

}  // namespace sim
