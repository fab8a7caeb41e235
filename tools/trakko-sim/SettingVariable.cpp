/*
 * Resolves a script variable to text, asking the bundle's information dictionary first and the
 * given settings second.
 */
#include "SettingVariable.h"

#include "platform/Bundle.h"

namespace sim {
namespace {

// The member at a dotted path ("clients.main.clientID") of the settings, as text.
std::optional<std::string> settingAt(const nlohmann::json& settings, const std::string& path) {
    const nlohmann::json* current = &settings;
    std::size_t from = 0;
    while (true) {
        // For "clients.main.clientID" the dots are at 7 and 12, so the names are "clients", "main"
        // and "clientID"; the third finds no further dot and ends the loop.
        const auto dot = path.find('.', from);
        const std::string name = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        // Must come before the indexing below, which on a const object requires the key to exist.
        if (!current->is_object() || !current->contains(name)) return std::nullopt;
        current = &(*current)[name];
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    if (current->is_string()) return current->get<std::string>();
    // 8080 becomes "8080" and true becomes "true"; strings are handled above because dump() would
    // put quotes around them.
    if (current->is_number() || current->is_boolean()) return current->dump();
    return std::nullopt;
}

}  // namespace

std::optional<std::string> settingVariable(const platform::Bundle& bundle, const nlohmann::json& given,
                                           const std::string& name) {
    const auto value = bundle.objectForInfoDictionaryKey(name);
    // A bundle value that is not a string falls through to the settings.
    if (value.is_string()) return value.get<std::string>();
    return settingAt(given, name);
}

}  // namespace sim
