#include "app/SettingsStore.h"

#include <fstream>
#include <sstream>

#include "app/FatalError.h"
#include "auth/RVNOAuthToken.h"
#include "platform/Bundle.h"
#include "platform/Environment.h"
#include "platform/JsonReader.h"
#include "platform/Keychain.h"
#include "platform/UserDefaults.h"

namespace {

// The clock override belongs to the run, so that nothing leaks from one environment to the next.
struct MockedDate {
    std::optional<SettingsStore::Date> value;
};

std::optional<SettingsStore::Date>& mockedDateSlot() {
    return platform::Environment::current()
        .shared<MockedDate>([] { return std::make_unique<MockedDate>(); })
        .value;
}

}  // namespace

platform::UserDefaults& SettingsStore::defaults() {
    return platform::Environment::current().userDefaults();
}

platform::Keychain& SettingsStore::keychain() {
    return platform::Environment::current().keychain();
}

bool SettingsStore::rvn_isPushActivated() {
    return defaults().boolValue(SettingsKeys::isPushActivated).value_or(false);
}

void SettingsStore::rvn_setIsPushActivated(bool activated) {
    setBool(SettingsKeys::isPushActivated, activated);
}

std::optional<std::string> SettingsStore::rvn_deviceToken() {
    return defaults().string(SettingsKeys::deviceToken);
}

void SettingsStore::rvn_setDeviceToken(const std::optional<std::string>& token) {
    setString(SettingsKeys::deviceToken, token);
}

std::optional<std::string> SettingsStore::locationUserKey() {
    return defaults().string(SettingsKeys::locationUser);
}

void SettingsStore::setLocationUserKey(const std::string& key) {
    setString(SettingsKeys::locationUser, key);
}

bool SettingsStore::isUserLoggedIn() {
    const auto token = oAuthToken();
    if (token && token->refreshToken) return true;
    return defaults().boolValue(SettingsKeys::isUserLoggedIn).value_or(false);
}

void SettingsStore::setIsUserLoggedIn(bool loggedIn) { setBool(SettingsKeys::isUserLoggedIn, loggedIn); }

bool SettingsStore::firstTimeLoggedIn() {
    return defaults().boolValue(SettingsKeys::firstTimeLoggedIn).value_or(true);
}

void SettingsStore::setFirstTimeLoggedIn(bool firstTime) { setBool(SettingsKeys::firstTimeLoggedIn, firstTime); }

std::optional<RVNOAuthToken> SettingsStore::oAuthToken() {
    const auto archived = keychain().data(SettingsKeys::oAuthToken);
    if (!archived) return std::nullopt;
    return RVNOAuthToken::unarchive(*archived);
}

void SettingsStore::setOauthToken(const std::optional<RVNOAuthToken>& token) {
    if (token) {
        keychain().setData(SettingsKeys::oAuthToken, token->archive());
    } else {
        keychain().remove(SettingsKeys::oAuthToken);
    }
    setBool(SettingsKeys::isOauthTokenSet, token.has_value());
}

nlohmann::json SettingsStore::jsonFromFile(const std::string& name) {
    const auto path = platform::Environment::current().bundle().pathForResource(name, "");
    if (!path) fatalConfigurationError(name, "the resource file is missing");
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = platform::JsonReader::read(text.str());
    if (auto* message = std::get_if<std::string>(&parsed)) {
        fatalConfigurationError(path->string(), "the file is not valid JSON: " + *message);
    }
    return std::get<nlohmann::json>(std::move(parsed));
}

std::optional<SettingsStore::Date> SettingsStore::mockedDate() { return mockedDateSlot(); }

void SettingsStore::setMockedDate(std::optional<Date> date) { mockedDateSlot() = date; }

SettingsStore::Date SettingsStore::dateToday() {
    if (const auto& mocked = mockedDateSlot()) return *mocked;
    return platform::Environment::current().clock().date();
}

void SettingsStore::setBool(const char* key, bool value) {
    defaults().setBool(key, value);
    defaults().synchronize();
}

void SettingsStore::setInteger(const char* key, long long value) {
    defaults().setInteger(key, value);
    defaults().synchronize();
}

void SettingsStore::setString(const char* key, const std::optional<std::string>& value) {
    if (value) {
        defaults().setString(key, *value);
    } else {
        defaults().remove(key);
    }
    defaults().synchronize();
}

void SettingsStore::setDate(const char* key, const std::optional<Date>& value) {
    if (value) {
        defaults().setDate(key, *value);
    } else {
        defaults().remove(key);
    }
    defaults().synchronize();
}
