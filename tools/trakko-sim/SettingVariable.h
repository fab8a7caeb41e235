#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class Bundle;
}

namespace sim {

// The value of "${name}" in a script: the run's build setting of that name (the information
// dictionary with its overrides), else the member at that dotted path of the settings given
// ("clients.main.clientID"), as text. None when neither has a text, number or boolean there.
std::optional<std::string> settingVariable(const platform::Bundle& bundle, const nlohmann::json& given,
                                           const std::string& name);

}  // namespace sim
