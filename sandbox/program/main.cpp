// carrier-sandbox: serves the carrier sandbox until SIGINT or SIGTERM. The first line on
// standard output is the JSON settings object that points a client at it.

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "sandbox/CarrierSandbox.h"

namespace {

// Blocks the stop signals in every thread, so that the main thread can wait for them.
sigset_t blockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    return signals;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout << sandbox::usage();
        return 0;
    }
    std::string error;
    const auto options = sandbox::parseCommandLine(arguments, error);
    if (!options) {
        std::cerr << "carrier-sandbox: " << error << "\n" << sandbox::usage();
        return 2;
    }
    const sigset_t stopSignals = blockStopSignals();
    try {
        sandbox::CarrierSandbox carrier(*options);
        std::cout << carrier.settings().dump() << std::endl;
        std::cerr << "carrier-sandbox: serving " << carrier.baseURL()
                  << " (demo user \"demo\", password \"demo\"; Ctrl-C stops)" << std::endl;
        int received = 0;
        sigwait(&stopSignals, &received);
    } catch (const std::exception& failure) {
        std::cerr << "carrier-sandbox: " << failure.what() << std::endl;
        return 1;
    }
    return 0;
}
