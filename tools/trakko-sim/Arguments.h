#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

// The words after a command's name, read as the command needs them; every malformed word is a
// ScriptError that names the command.
class Arguments {
public:
    Arguments(std::string command, std::vector<std::string> words)
        : command_(std::move(command)), words_(std::move(words)) {}

    const std::string& command() const { return command_; }
    std::size_t size() const { return words_.size(); }
    bool has(std::size_t index) const { return index < words_.size(); }
    const std::string& word(std::size_t index) const;

    // The word as a text: a JSON string ("Sjøgata 12", "" for the empty text) is decoded,
    // any other word stands as it is.
    std::string text(std::size_t index) const;
    double number(std::size_t index) const;          // a finite number
    double seconds(std::size_t index) const;         // a finite number, 0 or more
    long long integer(std::size_t index) const;      // a decimal integer
    std::size_t index(std::size_t index) const;      // a decimal integer, 0 or more
    nlohmann::json json(std::size_t index) const;    // any JSON value
    nlohmann::json object(std::size_t index) const;  // a JSON object
    // The word, which must be one of the choices.
    const std::string& choice(std::size_t index, const std::vector<std::string>& choices) const;

    // Checks how many words there are.
    void expectCount(std::size_t minimum, std::size_t maximum) const;

    [[noreturn]] void fail(const std::string& why) const;

private:
    std::string command_;
    std::vector<std::string> words_;
};

}  // namespace sim
