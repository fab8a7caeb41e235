#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace sim {

// Whether `part` is found in `whole`: an object whose members each include `part`'s
// member of the same name; an array with an element that includes `part` (or, for an array
// `part`, that includes each of its elements); a string holding `part` as a substring; any
// other value equal to it.
bool jsonContains(const nlohmann::json& whole, const nlohmann::json& part);

// Whether any string in `value` (itself, or an element or member at any depth) holds `text`.
bool jsonMentions(const nlohmann::json& value, const std::string& text);

// Whether `value` matches `pattern` as a subset: objects member by member, everything else
// by equality (numbers by value: 1 matches 1.0).
bool jsonIncludes(const nlohmann::json& value, const nlohmann::json& pattern);

}  // namespace sim
