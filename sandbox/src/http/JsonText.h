#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace sandbox {

// Compact JSON text; invalid UTF-8 that arrived from outside is replaced, never thrown on.
std::string jsonText(const nlohmann::json& value);
// The same, with every "<" written as \u003c so that it can stand inside a script element.
std::string scriptSafeJsonText(const nlohmann::json& value);
// Parses a request body; a discarded value when it is not JSON.
nlohmann::json parseJson(const std::string& text);

}  // namespace sandbox
