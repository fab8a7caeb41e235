#pragma once

#include <stdexcept>
#include <string>

namespace sim {

// A script the console cannot run: an unknown command, a malformed argument, or a command
// the application's present state does not allow. Reported as one line; the console then
// stops with exit status 2.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace sim
