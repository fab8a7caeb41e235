#pragma once

#include <string>

#include <nlohmann/json.hpp>

// A JSON value as the platform prints the matching object with "%@": text as it stands,
// numbers in decimal, booleans as 1 and 0, null as "<null>", containers as compact JSON.
std::string jsonObjectText(const nlohmann::json& value);
