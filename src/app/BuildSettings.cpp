/*
 * Reads text settings from the current environment's bundle, either as an optional or with absence
 * treated as fatal.
 */
#include "app/BuildSettings.h"

#include "app/FatalError.h"
#include "platform/Bundle.h"
#include "platform/Environment.h"

namespace BuildSettings {

std::optional<std::string> string(const char* key) {
    const auto value = platform::Environment::current().bundle().objectForInfoDictionaryKey(key);
    // A number or boolean counts as absent too; it is not converted to text.
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

std::string required(const char* key) {
    auto value = string(key);
    if (!value) fatalConfigurationError("Info.plist", std::string("build setting \"") + key + "\" is missing");
    return *value;
}

}  // namespace BuildSettings
