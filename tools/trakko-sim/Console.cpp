/*
 * Reads a script line by line, expands its variables and either runs a command on the host or
 * checks an expectation against the host's last dump. Errors travel as exceptions up to run, which
 * alone decides whether to stop or read on. Failed expectations are not exceptions: they are
 * counted, and they affect the exit status only at the end.
 */
#include "Console.h"

#include <fstream>
#include <iostream>

#include "Arguments.h"
#include "CommandTable.h"
#include "ConsoleHost.h"
#include "Expectation.h"
#include "ScriptError.h"
#include "ScriptReader.h"
#include "Tokenizer.h"
#include "Variables.h"

namespace sim {

int Console::run(std::istream& input, const std::string& source, bool interactive) {
    ScriptReader reader(input, source);
    if (interactive) err_ << host_.name() << ": one command per line; \"help\" lists them, \"quit\" ends\n";
    // Tested before each read, so nothing after a quit command is read.
    while (!host_.quitting()) {
        if (interactive) err_ << host_.name() << "> " << std::flush;
        const auto line = reader.next();
        if (!line) break;
        try {
            runLine(*line);
        } catch (const std::exception& error) {
            err_ << host_.name() << ": " << line->where() << ": " << error.what() << '\n';
            // Returns before the count is looked at: a script error gives 2 even when expectations
            // had already failed.
            if (!interactive) return exitScriptError;
        }
    }
    if (failedExpectations_ > 0) {
        err_ << host_.name() << ": " << failedExpectations_ << " expectation(s) failed\n";
        return exitExpectationFailed;
    }
    return exitOk;
}

int Console::runFile(const std::filesystem::path& script) {
    std::ifstream file(script);
    if (!file) {
        err_ << host_.name() << ": cannot read the script " << script.string() << '\n';
        return exitScriptError;
    }
    return run(file, script.string(), false);
}

void Console::runLine(const ScriptLine& line) {
    const LineKind kind = classify(line.text);
    switch (kind.kind) {
        // Variables are expanded before the words are split, so a variable may supply the command
        // name or part of an argument.
        case LineKind::Kind::command: runCommand(expanded(line.text)); break;
        case LineKind::Kind::expectation:
            // Outside check mode the text is neither expanded nor parsed, so a malformed
            // expectation goes unnoticed there.
            if (check_) checkExpectation(line, expanded(kind.expectation));
            break;
        case LineKind::Kind::nothing: break;
    }
}

void Console::runCommand(const std::string& text) {
    auto words = splitWords(text);
    if (words.empty()) return;
    const std::string name = words.front();
    const CommandSpec* command = findCommand(host_.commands(), name);
    if (!command) throw ScriptError("unknown command \"" + name + "\"");
    if (command->needsLaunch && !host_.launched()) throw ScriptError(name + ": the application has not launched");
    // Drops the command name, so argument 0 is the first word after it.
    words.erase(words.begin());
    Arguments arguments(name, std::move(words));
    command->run(host_, arguments);
}

void Console::checkExpectation(const ScriptLine& line, const std::string& text) {
    const Expectation expectation = Expectation::parse(text);
    const auto& dump = host_.lastDump();
    if (!dump) throw ScriptError("an expectation needs a dump before it");
    // The check answers the value found when it differs, and nothing when the expectation holds.
    if (const auto actual = expectation.check(*dump)) {
        ++failedExpectations_;
        err_ << host_.name() << ": " << line.where() << ": expected " << expectation.text() << ", found " << *actual << '\n';
    }
}

std::string Console::expanded(const std::string& text) const {
    return expandVariables(text, [this](const std::string& name) { return host_.variable(name); });
}

}  // namespace sim
