/*
 * Joins the command groups into one list and looks commands up in it by exact name. The group
 * order is the list order, and a name present twice would resolve to its first entry.
 */
#include "CommandTable.h"

namespace sim {
namespace {

std::vector<CommandSpec> allCommands() {
    std::vector<CommandSpec> all;
    for (auto group : {applicationCommands(), screenCommands(), pageCommands(), consoleCommands(),
                       inputCommands(), permissionCommands(), locationCommands(), mapCommands(), cameraCommands(),
                       contactCommands(), pushCommands(), networkCommands()}) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

}  // namespace

const std::vector<CommandSpec>& commandList() {
    // Built on the first call and constant from then on, so pointers that findCommand returns into
    // it stay valid.
    static const std::vector<CommandSpec> commands = allCommands();
    return commands;
}

const CommandSpec* findCommand(const std::vector<CommandSpec>& commands, const std::string& name) {
    for (const CommandSpec& command : commands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

}  // namespace sim
