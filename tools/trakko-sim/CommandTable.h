#pragma once

#include <string>
#include <vector>

namespace sim {

class Arguments;
class ConsoleSession;

// One console command: its name, its grammar for messages, whether it needs a launched
// application, and what it does.
struct CommandSpec {
    const char* name;
    const char* usage;
    bool needsLaunch;
    void (*run)(ConsoleSession& session, const Arguments& arguments);
};

// The commands by group.
std::vector<CommandSpec> applicationCommands();  // launch, foreground, ..., push, defaults, relaunch
std::vector<CommandSpec> screenCommands();       // tab, tap, alert, swipe-back, row, button
std::vector<CommandSpec> pageCommands();         // login, page, link, confirm
std::vector<CommandSpec> consoleCommands();      // advance, settle, dump, fault, quit

// Every command, and the one of a name (none when the name is unknown).
const std::vector<CommandSpec>& commandList();
const CommandSpec* findCommand(const std::string& name);

}  // namespace sim
