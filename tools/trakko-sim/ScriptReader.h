#pragma once

#include <istream>
#include <optional>
#include <string>

namespace sim {

// One line of a script and where it came from.
struct ScriptLine {
    std::string source;  // the file name, or "stdin"
    int number = 0;
    std::string text;

    // "file:12", for messages.
    std::string where() const { return source + ":" + std::to_string(number); }
};

// Reads a script one line at a time, from a file or standard input.
class ScriptReader {
public:
    ScriptReader(std::istream& input, std::string source) : input_(input), source_(std::move(source)) {}

    // The next line; none at the end of the input (or when reading was interrupted).
    std::optional<ScriptLine> next();

private:
    std::istream& input_;
    std::string source_;
    int number_ = 0;
};

// What a line holds: nothing to run (blank or a comment), a command, or an expectation
// ("# expect: ...", its text after "expect:").
struct LineKind {
    enum class Kind { nothing, command, expectation };
    Kind kind = Kind::nothing;
    std::string expectation;
};
LineKind classify(const std::string& text);

}  // namespace sim
