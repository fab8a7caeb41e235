#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace sim {

// Build settings given with --settings: a JSON object (the sandbox's settings line, for
// instance) or a property list (.plist) dictionary. Throws std::runtime_error naming the file
// when it cannot be read or holds no dictionary.
nlohmann::json readBuildSettingsFile(const std::filesystem::path& file);

}  // namespace sim
