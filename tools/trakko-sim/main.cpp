// trakko-sim: the whole application on the headless back end, driven by a script.

#include <iostream>
#include <string>
#include <vector>

#include <csignal>
#include <unistd.h>

#include "CommandLine.h"
#include "Console.h"
#include "ConsoleSession.h"
#include "BuildPaths.h"

namespace {

// SIGINT and SIGTERM interrupt the read of the next command, so that the run ends as at the
// end of the script: the application terminates and a temporary state directory goes.
void stopReading(int) {}

void interruptReadsOnSignals() {
    struct sigaction action = {};
    action.sa_handler = stopReading;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the blocked read returns
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int runScript(sim::ConsoleSession& session, const sim::SimOptions& options) {
    sim::Console console(session, options.check, std::cerr);
    if (options.script) return console.runFile(*options.script);
    return console.run(std::cin, "stdin", isatty(STDIN_FILENO) == 1);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = sim::parseCommandLine(arguments, TRAKKO_RESOURCES_DIR);
    if (parsed.help) {
        std::cout << sim::usageText();
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "trakko-sim: " << parsed.error << '\n' << sim::usageText();
        return sim::Console::exitScriptError;
    }
    interruptReadsOnSignals();
    try {
        sim::ConsoleSession session(*parsed.options, std::cout, std::cerr);
        return runScript(session, *parsed.options);
    } catch (const std::exception& error) {
        std::cerr << "trakko-sim: " << error.what() << '\n';
        return sim::Console::exitCannotStart;
    }
}
