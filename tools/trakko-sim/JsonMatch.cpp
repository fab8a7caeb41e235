/*
 * Compares JSON values in three degrees of looseness. jsonIncludes is the subset match that
 * recurses through objects; jsonContains adds substring and element search at the top level only
 * and otherwise falls back on it; jsonMentions looks for text in strings at any depth.
 */
#include "JsonMatch.h"

namespace sim {
namespace {

bool arrayHolds(const nlohmann::json& array, const nlohmann::json& pattern) {
    for (const auto& element : array) {
        if (jsonIncludes(element, pattern)) return true;
    }
    return false;
}

}  // namespace

bool jsonIncludes(const nlohmann::json& value, const nlohmann::json& pattern) {
    if (!pattern.is_object()) return value == pattern;
    if (!value.is_object()) return false;
    // Members of the value that the pattern lacks are ignored, so an empty object pattern matches
    // any object.
    for (const auto& [key, wanted] : pattern.items()) {
        const auto found = value.find(key);
        if (found == value.end() || !jsonIncludes(*found, wanted)) return false;
    }
    return true;
}

bool jsonContains(const nlohmann::json& whole, const nlohmann::json& part) {
    if (whole.is_string() && part.is_string()) {
        return whole.get_ref<const std::string&>().find(part.get_ref<const std::string&>()) != std::string::npos;
    }
    if (whole.is_array()) {
        if (!part.is_array()) return arrayHolds(whole, part);
        // Order and repeats do not count: [3, 1, 1] is contained in [1, 2, 3], and an empty array
        // in any array.
        for (const auto& element : part) {
            if (!arrayHolds(whole, element)) return false;
        }
        return true;
    }
    return jsonIncludes(whole, part);
}

bool jsonMentions(const nlohmann::json& value, const std::string& text) {
    if (value.is_string()) return value.get_ref<const std::string&>().find(text) != std::string::npos;
    if (!value.is_structured()) return false;
    // Iterating an object yields its member values, so member names are not searched.
    for (const auto& element : value) {
        if (jsonMentions(element, text)) return true;
    }
    return false;
}

}  // namespace sim
