#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "gtk/app/GtkDump.h"
#include "gtk/app/PageDriver.h"

namespace trakko {

class TrakkoRun;

// Runs a script of the console's commands against the window: launch, advance <s> (waits in
// real time), settle, tab <i>, tap right|left|back, alert <i>, login <user> <password>,
// link <text>, button <name>, row <section> <row>, dump, screenshot FILE, quit. A command that fails or that the window cannot
// carry out yet prints one line to stderr and ends the run with status 2.
class ScriptRunner {
public:
    static constexpr int exitOk = 0;
    static constexpr int exitScriptError = 2;

    ScriptRunner(TrakkoRun& run, std::ostream& out, std::ostream& err);
    // A path, or "-" for standard input.
    int run(const std::string& script);

private:
    void runCommand(const std::vector<std::string>& words);
    void launch();
    void tab(const std::vector<std::string>& words);
    void tap(const std::vector<std::string>& words);
    void alert(const std::vector<std::string>& words);
    void login(const std::vector<std::string>& words);
    void link(const std::vector<std::string>& words);
    void button(const std::vector<std::string>& words);
    void row(const std::vector<std::string>& words);
    void screenshot(const std::vector<std::string>& words);
    void dump();

    TrakkoRun& run_;
    std::ostream& out_;
    std::ostream& err_;
    PageDriver pages_;
    GtkDump dump_;
    bool quitting_ = false;
};

}  // namespace trakko
