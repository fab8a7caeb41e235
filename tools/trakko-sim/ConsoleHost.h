#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EventJournal.h"

namespace platform {
class Environment;
class Reachability;
struct ApplicationLaunchOptions;
}  // namespace platform

namespace sim {

class SimSandbox;
struct CommandSpec;

// Why a back end could not carry out what a command asked; none when it did.
using Refusal = std::optional<std::string>;

// What the console's commands work on, in the program that runs them. The parts where the
// headless run (trakko-sim) and the window (trakko --script) differ are virtual: how time
// passes, how the front page is acted on, what the dump lists of the web side. Messages, the
// journal and the printed dumps are alike. What both back ends do alike through the platform
// (the screen model, the application's state, the user defaults) the commands do themselves.
// Main thread only.
class ConsoleHost {
public:
    // The name starts every message ("trakko-sim"); dumps go to out, messages to err.
    ConsoleHost(const char* name, std::ostream& out, std::ostream& err) : name_(name), out_(out), err_(err) {}
    virtual ~ConsoleHost() = default;
    ConsoleHost(const ConsoleHost&) = delete;
    ConsoleHost& operator=(const ConsoleHost&) = delete;

    const char* name() const { return name_; }
    std::ostream& err() { return err_; }
    // What happened between two dumps that the dump cannot read off the application's state.
    EventJournal& journal() { return journal_; }

    // Prints one dump line (text that is not UTF-8 replaced) and keeps it for the
    // expectations that follow.
    void dump();
    const std::optional<nlohmann::json>& lastDump() const { return lastDump_; }
    // What the console could not do: goes to stderr and into the next dump's "notices".
    void notice(const std::string& text);
    void quit() { quitting_ = true; }
    bool quitting() const { return quitting_; }

    // The commands this program takes.
    virtual const std::vector<CommandSpec>& commands() const = 0;

    virtual bool launched() const = 0;
    virtual void launch(const platform::ApplicationLaunchOptions& options) = 0;
    // Ends this run of the application and starts a new one on the same state directory.
    virtual Refusal relaunch() = 0;
    virtual platform::Environment& environment() = 0;
    // The reachability a script may set; none when the run follows the machine's network.
    virtual platform::Reachability* scriptedReachability() = 0;
    // The in-process sandbox; none without --sandbox.
    virtual SimSandbox* sandbox() = 0;
    // "${name}" in scripts: a build setting of the run, or a member of the settings given.
    virtual std::optional<std::string> variable(const std::string& name) const = 0;

    // What the device's push service answers to the next registrations: a token (none) or a
    // failure with the code. A property of the device: it holds across relaunches.
    virtual Refusal setPushRegistration(std::optional<long> /*failureCode*/) {
        return std::string("this program's device registers with the desktop's push distributor");
    }

    // Lets the seconds pass, with what falls due meanwhile; a wait that gave up is a notice.
    virtual void advance(double seconds) = 0;
    // Handles what is due now and the network answers in flight; one that gave up is a notice.
    virtual void settle() = 0;

    // The page of the front screen: its login form submitted with the "username" and
    // "password"; a bridge event it sends; a link it follows (the address, or as the back end
    // documents); its pending native messages confirmed (all, or the one with the id).
    virtual Refusal submitLogin(const std::string& user, const std::string& password) = 0;
    virtual Refusal sendPageEvent(const std::string& type, const nlohmann::json& payload) = 0;
    virtual Refusal followLink(const std::string& url) = 0;
    virtual Refusal confirmMessages(std::optional<long long> id) = 0;

protected:
    // The dump of the application as it is now (DumpComposer).
    virtual nlohmann::json composeDump() = 0;

private:
    const char* name_;
    std::ostream& out_;
    std::ostream& err_;
    EventJournal journal_;
    std::optional<nlohmann::json> lastDump_;
    bool quitting_ = false;
};

}  // namespace sim
