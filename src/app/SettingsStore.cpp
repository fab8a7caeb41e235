/*
 * Reads and writes settings through the user defaults of the current environment, and loads JSON
 * resources from its bundle. The named setters for flags and strings go through the generic ones
 * at the end, which synchronise after each write, so a new setter keeps that rule by doing the
 * same. The getters decide what an absent value means, and the mocked date is kept by
 * platform::DateToday, not here.
 */
#include "app/SettingsStore.h"

#include <fstream>
#include <sstream>

#include "app/FatalError.h"
#include "platform/Bundle.h"
#include "platform/DateToday.h"
#include "platform/Environment.h"
#include "platform/JsonReader.h"
#include "platform/Keychain.h"
#include "platform/UserDefaults.h"

// Looked up at each call and not cached, so a change of the current environment takes effect with
// the next access.
platform::UserDefaults& SettingsStore::defaults() {
    return platform::Environment::current().userDefaults();
}

platform::Keychain& SettingsStore::keychain() {
    return platform::Environment::current().keychain();
}

bool SettingsStore::rvn_isPushActivated() {
    // A setting never written counts as off.
    return defaults().boolValue(SettingsKeys::isPushActivated).value_or(false);
}

void SettingsStore::rvn_setIsPushActivated(bool activated) {
    setBool(SettingsKeys::isPushActivated, activated);
}

std::optional<std::string> SettingsStore::rvn_deviceToken() {
    return defaults().string(SettingsKeys::deviceToken);
}

void SettingsStore::rvn_setDeviceToken(const std::optional<std::string>& token) {
    // Passing none removes the stored token.
    setString(SettingsKeys::deviceToken, token);
}

std::optional<std::string> SettingsStore::locationUserKey() {
    return defaults().string(SettingsKeys::locationUser);
}

void SettingsStore::setLocationUserKey(const std::string& key) {
    setString(SettingsKeys::locationUser, key);
}

void SettingsStore::setIsUserLoggedIn(bool loggedIn) { setBool(SettingsKeys::isUserLoggedIn, loggedIn); }

bool SettingsStore::firstTimeLoggedIn() {
    // Absent counts as true here, unlike the push flag: a fresh installation is a first login
    // without anything having been written.
    return defaults().boolValue(SettingsKeys::firstTimeLoggedIn).value_or(true);
}

void SettingsStore::setFirstTimeLoggedIn(bool firstTime) { setBool(SettingsKeys::firstTimeLoggedIn, firstTime); }

nlohmann::json SettingsStore::jsonFromFile(const std::string& name) {
    const auto path = platform::Environment::current().bundle().pathForResource(name, "");
    if (!path) fatalConfigurationError(name, "the resource file is missing");
    // Binary mode hands the bytes to the parser without line-end translation.
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = platform::JsonReader::read(text.str());
    // The reader returns either the parsed value or a plain string with the error. A document that
    // is itself a JSON string arrives as nlohmann::json, so it is not taken for an error.
    if (auto* message = std::get_if<std::string>(&parsed)) {
        fatalConfigurationError(path->string(), "the file is not valid JSON: " + *message);
    }
    return std::get<nlohmann::json>(std::move(parsed));
}

std::optional<SettingsStore::Date> SettingsStore::mockedDate() { return platform::DateToday::mockedDate(); }

void SettingsStore::setMockedDate(std::optional<Date> date) { platform::DateToday::setMockedDate(date); }

SettingsStore::Date SettingsStore::dateToday() { return platform::DateToday::date(); }

void SettingsStore::setBool(const char* key, bool value) {
    defaults().setBool(key, value);
    defaults().synchronize();
}

void SettingsStore::setInteger(const char* key, long long value) {
    defaults().setInteger(key, value);
    defaults().synchronize();
}

void SettingsStore::setString(const char* key, const std::optional<std::string>& value) {
    // None removes the key, while an empty string is stored as a value, so the two stay distinct.
    // The synchronise below covers both branches.
    if (value) {
        defaults().setString(key, *value);
    } else {
        defaults().remove(key);
    }
    defaults().synchronize();
}

void SettingsStore::setDate(const char* key, const std::optional<Date>& value) {
    // The same rule as for strings: none removes the key.
    if (value) {
        defaults().setDate(key, *value);
    } else {
        defaults().remove(key);
    }
    defaults().synchronize();
}
