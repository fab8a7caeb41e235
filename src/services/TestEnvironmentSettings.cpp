/*
 * Reads the test environment's settings from the build settings and the bundle's info dictionary.
 * fromBuildSettings decides whether the environment is active, then lets readTestEnvironment fill
 * in the credential and address fragments. These are read even when active is false, so a user of
 * the settings has to look at active itself.
 */
#include "services/TestEnvironmentSettings.h"

#include "app/BuildSettings.h"
#include "platform/Bundle.h"
#include "platform/Environment.h"

namespace {

constexpr const char* testAddressKeys[] = {BuildSettings::trakkoURL, BuildSettings::ravnorIDURL,
                                           BuildSettings::sendingURL};

// One address with the marker is enough, such as "a.qa.b"; the switch is read only when none has
// it. The switch must be a real boolean: the text "true" or the number 1 does not count.
bool namesTestEnvironment() {
    for (const char* key : testAddressKeys) {
        const auto address = BuildSettings::string(key);
        if (address && address->find(TestEnvironmentSettings::marker) != std::string::npos) return true;
    }
    const auto flag =
        platform::Environment::current().bundle().objectForInfoDictionaryKey(TestEnvironmentSettings::testEnvironmentActiveKey);
    return flag.is_boolean() && flag.get<bool>();
}

std::optional<std::string> stringMember(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    // An empty text counts as missing, so a blank user name or password yields no credential.
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

void TestEnvironmentSettings::readTestEnvironment(const nlohmann::json& value, TestEnvironmentSettings& into) {
    if (!value.is_object()) return;
    const auto user = stringMember(value, "username");
    const auto password = stringMember(value, "password");
    // Needs both parts; with one missing the credential stays as it was, and the fragments are
    // still read.
    if (user && password) into.credential = platform::BasicCredential{*user, *password};
    const auto fragments = value.find("protectedAddressFragments");
    if (fragments == value.end() || !fragments->is_array()) return;
    for (const auto& fragment : *fragments) {
        // Entries that are not text are skipped singly and the rest kept. Empty ones are dropped
        // because an empty text occurs in every address.
        if (fragment.is_string() && !fragment.get_ref<const std::string&>().empty()) {
            into.protectedAddressFragments.push_back(fragment.get<std::string>());
        }
    }
}

TestEnvironmentSettings TestEnvironmentSettings::fromBuildSettings() {
    TestEnvironmentSettings settings;
    settings.active = namesTestEnvironment();
    settings.analyticsHost = BuildSettings::string(analyticsHostKey).value_or("");
    readTestEnvironment(platform::Environment::current().bundle().objectForInfoDictionaryKey(testEnvironmentKey),
                        settings);
    return settings;
}
