#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sim {

class Arguments;
class ConsoleHost;

// One console command: its name, its grammar for messages, whether it needs a launched
// application, what it does, and a one-line description for `help`.
struct CommandSpec {
    using Run = std::function<void(ConsoleHost& host, const Arguments& arguments)>;

    const char* name;
    const char* usage;
    bool needsLaunch;
    Run run;
    const char* description = nullptr;
};

// The commands by group.
std::vector<CommandSpec> applicationCommands();  // launch, foreground, ..., defaults, relaunch
std::vector<CommandSpec> screenCommands();       // tab, tap, alert, swipe-back, row, button
std::vector<CommandSpec> pageCommands();         // login, page, link, confirm
std::vector<CommandSpec> pushCommands();         // push, push-registration, carrier-push, notification, region
std::vector<CommandSpec> inputCommands();        // type, return, cancel, focus, segment
std::vector<CommandSpec> permissionCommands();   // permission
std::vector<CommandSpec> locationCommands();     // location, location-services, location-error
std::vector<CommandSpec> mapCommands();          // pin, callout
std::vector<CommandSpec> consoleCommands();      // advance, settle, dump, fault, help, screenshot, quit
std::vector<CommandSpec> cameraCommands();       // camera
std::vector<CommandSpec> contactCommands();      // contacts, header, alert-type
std::vector<CommandSpec> networkCommands();      // request-timeout

// The commands both programs take.
const std::vector<CommandSpec>& commandList();
// The command of the name in the list; none when the name is unknown.
const CommandSpec* findCommand(const std::vector<CommandSpec>& commands, const std::string& name);

}  // namespace sim
