#include <ostream>

#include "Arguments.h"
#include "CommandTable.h"
#include "ConsoleSession.h"
#include "sandbox/Fault.h"

namespace sim {
namespace {

void advance(ConsoleSession& session, const Arguments& arguments) {
    arguments.expectCount(1, 1);
    session.advance(arguments.seconds(0));
}

void settle(ConsoleSession& session, const Arguments& arguments) {
    arguments.expectCount(0, 0);
    session.settle();
}

void dump(ConsoleSession& session, const Arguments& arguments) {
    arguments.expectCount(0, 0);
    session.dump();
}

void help(ConsoleSession& session, const Arguments& arguments) {
    arguments.expectCount(0, 0);
    for (const CommandSpec& command : commandList()) session.err() << "  " << command.usage << '\n';
}

void quit(ConsoleSession& session, const Arguments& arguments) {
    arguments.expectCount(0, 0);
    session.quit();
}

sandbox::Fault faultOf(const Arguments& arguments) {
    sandbox::Fault fault;
    const std::string& kind = arguments.word(1);
    if (kind == "drop") {
        fault.kind = sandbox::Fault::Kind::Drop;
    } else if (kind == "malformed") {
        fault.kind = sandbox::Fault::Kind::MalformedBody;
    } else {
        const long long status = arguments.integer(1);
        if (status < 100 || status > 599) arguments.fail("a status is between 100 and 599");
        fault.kind = sandbox::Fault::Kind::Status;
        fault.status = static_cast<int>(status);
    }
    if (arguments.has(2)) {
        const long long count = arguments.integer(2);
        if (count < 1) arguments.fail("the count is 1 or more");
        fault.count = static_cast<int>(count);
    }
    return fault;
}

void fault(ConsoleSession& session, const Arguments& arguments) {
    arguments.expectCount(2, 3);
    if (!session.sandbox()) arguments.fail("needs --sandbox");
    if (!arguments.word(0).starts_with("/")) arguments.fail("the path starts with \"/\"");
    session.sandbox()->addFault(arguments.word(0), faultOf(arguments));
}

}  // namespace

std::vector<CommandSpec> consoleCommands() {
    return {
        {"advance", "advance <seconds>", false, advance},
        {"settle", "settle", false, settle},
        {"dump", "dump", false, dump},
        {"fault", "fault <path> <status>|drop|malformed [count]", false, fault},
        {"help", "help", false, help},
        {"quit", "quit", false, quit},
    };
}

}  // namespace sim
