#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// Replaces every "${name}" in the text with the value that lookup gives for the name (the
// build settings, such as "${trakkoURL}"). An unknown name or a "${" without "}" is a
// ScriptError.
using VariableLookup = std::function<std::optional<std::string>(const std::string& name)>;
std::string expandVariables(std::string_view text, const VariableLookup& lookup);

}  // namespace sim
