#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "DumpComposer.h"
#include "EventJournal.h"
#include "QueueDriver.h"
#include "SimSandbox.h"
#include "SimulatorRun.h"
#include "StateDirectory.h"

namespace sim {

// What the commands of one console session work on: the state directory, the in-process
// sandbox (with --sandbox), the build settings, the journal, and the current run of the
// application with its queue driver and dump composer.
class ConsoleSession {
public:
    // Throws std::runtime_error when the state directory, the settings file or the sandbox
    // cannot be had.
    ConsoleSession(const SimOptions& options, std::ostream& out, std::ostream& err);
    ~ConsoleSession();

    SimulatorRun& run() { return *run_; }
    QueueDriver& driver() { return *driver_; }
    SimSandbox* sandbox() { return sandbox_.get(); }
    EventJournal& journal() { return journal_; }
    std::ostream& err() { return err_; }

    // Settles; a settle that gave up is a notice.
    void settle();
    void advance(double seconds);

    // Prints one dump line and keeps it for the expectations that follow.
    void dump();
    const std::optional<nlohmann::json>& lastDump() const { return lastDump_; }

    // What the console could not do: goes to stderr and into the next dump's "notices".
    void notice(const std::string& text);

    // Ends the run and starts a new one on the same state directory (and sandbox).
    void relaunch();
    void quit() { quitting_ = true; }
    bool quitting() const { return quitting_; }

    // "${name}" in scripts: a build setting of the run, or a member of the settings given
    // ("clients.main.clientID").
    std::optional<std::string> variable(const std::string& name) const;

private:
    void startRun();
    void endRun();

    SimOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    StateDirectory stateDirectory_;
    std::unique_ptr<SimSandbox> sandbox_;
    nlohmann::json buildSettings_ = nlohmann::json::object();
    EventJournal journal_;
    std::unique_ptr<SimulatorRun> run_;
    std::unique_ptr<QueueDriver> driver_;
    std::unique_ptr<DumpComposer> composer_;
    std::optional<nlohmann::json> lastDump_;
    bool quitting_ = false;
};

}  // namespace sim
