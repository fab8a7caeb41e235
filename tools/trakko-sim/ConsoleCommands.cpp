/*
 * Implements the commands that steer the console itself: time, dumps, sandbox faults, help and
 * quitting. The table at the end ties each name to a function, which checks its own argument count
 * and then calls the host. The usage strings are only text, so a change of grammar has to be made
 * both there and in the function. None of these commands needs a launched application.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "Arguments.h"
#include "CommandTable.h"
#include "ConsoleHost.h"
#include "SimSandbox.h"
#include "sandbox/Fault.h"

namespace sim {
namespace {

void advance(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    host.advance(arguments.seconds(0));
}

void settle(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(0, 0);
    host.settle();
}

void dump(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(0, 0);
    host.dump();
}

// One line a command: its grammar, "*" when it needs a launched application, what it does.
void help(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(0, 0);
    // The first pass finds the longest usage, the second pads to it. With a width of 20, "dump"
    // gets 20 - 4 + 2 = 18 spaces after its marker. The subtraction cannot wrap, because both
    // passes go over the same list.
    std::size_t width = 0;
    for (const CommandSpec& command : host.commands()) width = std::max(width, std::string_view(command.usage).size());
    for (const CommandSpec& command : host.commands()) {
        const std::string_view usage = command.usage;
        host.err() << "  " << usage << (command.needsLaunch ? " *" : "  ") << std::string(width - usage.size() + 2, ' ')
                   << (command.description ? command.description : "") << '\n';
    }
    host.err() << "  (* needs launch)\n";
}

void screenshot(ConsoleHost&, const Arguments& arguments) {
    // The name is kept in the table so that a script using it gets this explanation instead of an
    // unknown command error.
    arguments.fail("exists only in the window: trakko --script FILE (or scripts/run --screenshots DIR)");
}

void quit(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(0, 0);
    // Only sets a flag; the console's loop ends when it next tests it.
    host.quit();
}

// More than any client reads of one answer (16 MiB).
constexpr std::size_t oversizedFaultBytes = 17u << 20;

// Reads the kind from argument 1 and the optional count from argument 2; argument 0, the path, is
// left to the caller. "fault /x 503 2" gives kind Status, status 503 and count 2.
sandbox::Fault faultOf(const Arguments& arguments) {
    sandbox::Fault fault;
    const std::string& kind = arguments.word(1);
    if (kind == "drop") {
        fault.kind = sandbox::Fault::Kind::Drop;
    } else if (kind == "malformed") {
        fault.kind = sandbox::Fault::Kind::MalformedBody;
    } else if (kind == "oversized") {
        fault.kind = sandbox::Fault::Kind::OversizedBody;
        // 17u << 20 is 17,825,792 bytes, one MiB over the 16 MiB limit.
        fault.oversizedBytes = oversizedFaultBytes;
    } else {
        // A word that is none of the three names has to be a number; 100 and 599 are themselves
        // accepted.
        const long long status = arguments.integer(1);
        if (status < 100 || status > 599) arguments.fail("a status is between 100 and 599");
        fault.kind = sandbox::Fault::Kind::Status;
        fault.status = static_cast<int>(status);
    }
    // Without a count the Fault keeps its own default.
    if (arguments.has(2)) {
        const long long count = arguments.integer(2);
        if (count < 1) arguments.fail("the count is 1 or more");
        fault.count = static_cast<int>(count);
    }
    return fault;
}

void fault(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(2, 3);
    // Must come before the sandbox is dereferenced below, and relies on fail not returning.
    if (!host.sandbox()) arguments.fail("needs --sandbox");
    if (!arguments.word(0).starts_with("/")) arguments.fail("the path starts with \"/\"");
    // The fault is fully built before addFault is called, so arguments that fail the checks
    // register nothing.
    host.sandbox()->addFault(arguments.word(0), faultOf(arguments));
}

void clearFaults(ConsoleHost& host, const Arguments& arguments) {
    arguments.expectCount(0, 0);
    if (!host.sandbox()) arguments.fail("needs --sandbox");
    host.sandbox()->clearFaults();
}

}  // namespace

std::vector<CommandSpec> consoleCommands() {
    return {
        {"advance", "advance <seconds>", false, advance,
         "lets that much time pass, running timers and network answers as they fall due"},
        {"settle", "settle", false, settle,
         "handles everything due now and every network answer in flight"},
        {"dump", "dump", false, dump,
         "prints one line of JSON: screens, alerts, web views, settings, messages, requests"},
        {"fault", "fault <path> <status>|drop|malformed|oversized [count]", false, fault,
         "with --sandbox: the next requests on the path get that status, a dropped connection, a malformed or an oversized body"},
        {"clear-faults", "clear-faults", false, clearFaults,
         "with --sandbox: the faults not yet used up answer nothing more"},
        {"help", "help", false, help,
         "lists the commands with what they do; * marks those that need launch"},
        {"screenshot", "screenshot <file>", false, screenshot,
         "a PNG of the window as drawn now (only in the window)"},
        {"quit", "quit", false, quit,
         "ends the script"},
    };
}

}  // namespace sim
