#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace sim {

class ConsoleHost;
struct ScriptLine;

// Runs a script against a console host: one command per line, "#" comments, and in check
// mode the "# expect:" lines after each dump. Exit status: 0 when the script ran (and every
// expectation held), 1 when an expectation failed, 2 at the first script error (one line on
// stderr). Interactively (a terminal on standard input) an error is reported and the console
// reads on.
class Console {
public:
    static constexpr int exitOk = 0;
    static constexpr int exitExpectationFailed = 1;
    static constexpr int exitScriptError = 2;
    // The host could not start (state directory, settings file, sandbox).
    static constexpr int exitCannotStart = 3;

    Console(ConsoleHost& host, bool check, std::ostream& err) : host_(host), check_(check), err_(err) {}

    int run(std::istream& input, const std::string& source, bool interactive);
    // The script in the file; one that cannot be read is a script error.
    int runFile(const std::filesystem::path& script);

private:
    void runLine(const ScriptLine& line);
    void runCommand(const std::string& text);
    void checkExpectation(const ScriptLine& line, const std::string& text);
    std::string expanded(const std::string& text) const;

    ConsoleHost& host_;
    bool check_;
    std::ostream& err_;
    int failedExpectations_ = 0;
};

}  // namespace sim
