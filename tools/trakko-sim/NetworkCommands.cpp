/*
 * Sets or clears the process-wide time limit for HTTP requests from one console command.
 */
#include "Arguments.h"
#include "CommandTable.h"
#include "platform/net/RequestTimeLimit.h"

namespace sim {
namespace {

void requestTimeout(ConsoleHost&, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    // Has to come before the number is parsed, since "off" is not one. Passing nullopt clears the
    // limit.
    if (arguments.word(0) == "off") {
        platform::RequestTimeLimit::set(std::nullopt);
        return;
    }
    const double seconds = arguments.seconds(0);
    // Zero is refused too; "off" is the way to remove the limit.
    if (seconds <= 0) arguments.fail("the time-out is more than 0 seconds");
    platform::RequestTimeLimit::set(seconds);
}

}  // namespace

std::vector<CommandSpec> networkCommands() {
    return {
        {"request-timeout", "request-timeout <seconds>|off", false, requestTimeout,
         "every HTTP request that starts from now on waits at most that long in real time for its answer; off: each its own time-out"},
    };
}

}  // namespace sim
