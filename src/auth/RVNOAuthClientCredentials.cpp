/*
 * Reads both brands' client credentials from a bundled JSON file and gives out the pair of the
 * running brand. The document is loaded once per environment, but the pair is chosen and checked
 * again on each call to current(), where an unusable pair is a fatal configuration error.
 */
#include "auth/RVNOAuthClientCredentials.h"

#include <algorithm>
#include <memory>

#include "app/AppConfig.h"
#include "app/BuildSettings.h"
#include "app/FatalError.h"
#include "app/SettingsStore.h"
#include "auth/Base64.h"
#include "platform/Environment.h"

namespace {

constexpr std::size_t clientIDLength = 32;
constexpr std::size_t clientSecretLength = 80;

// Both the length and the alphabet must match exactly, so upper-case digits or a trailing line
// break fail.
bool isLowerHex(const std::string& text, std::size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::optional<std::string> hexMember(const nlohmann::json& pair, const char* key,
                                     std::size_t length) {
    const auto found = pair.find(key);
    if (found == pair.end() || !found->is_string()) return std::nullopt;
    std::string value = found->get<std::string>();
    if (!isLowerHex(value, length)) return std::nullopt;
    return value;
}

// Both brands' pairs, read from the bundle once per environment.
struct CredentialsFile {
    // Kept beside the document so that a fatal error can name the file.
    std::string name;
    nlohmann::json document;
};

const CredentialsFile& credentialsFile() {
    return platform::Environment::current().shared<CredentialsFile>([] {
        auto file = std::make_unique<CredentialsFile>();
        file->name = BuildSettings::required(BuildSettings::oauthClientsFile);
        file->document = SettingsStore::jsonFromFile(file->name);
        return file;
    });
}

}  // namespace

// Neither part can contain a colon once checked as hex, so the join is unambiguous: 32 + 1 + 80 =
// 113 characters before encoding.
std::string RVNOAuthClientCredentials::clientToken() const {
    return base64EncodedString(clientID + ":" + clientSecret);
}

std::optional<RVNOAuthClientCredentials> RVNOAuthClientCredentials::fromDocument(
    const nlohmann::json& document, bool isVeskoApp) {
    if (!document.is_object()) return std::nullopt;
    const auto pair = document.find(isVeskoApp ? sisterBrandKey : mainBrandKey);
    if (pair == document.end() || !pair->is_object()) return std::nullopt;
    auto clientID = hexMember(*pair, clientIDKey, clientIDLength);
    auto clientSecret = hexMember(*pair, clientSecretKey, clientSecretLength);
    // One bad half rejects the whole pair.
    if (!clientID || !clientSecret) return std::nullopt;
    return RVNOAuthClientCredentials{std::move(*clientID), std::move(*clientSecret)};
}

// The brand is asked for each time, so a change of brand takes effect without reading the file
// again.
RVNOAuthClientCredentials RVNOAuthClientCredentials::current() {
    const bool isVeskoApp = AppConfig::currentConfig().isVeskoApp();
    const CredentialsFile& file = credentialsFile();
    auto credentials = fromDocument(file.document, isVeskoApp);
    if (!credentials) {
        // Must not return, since the pair is dereferenced below.
        fatalConfigurationError(file.name, std::string("no valid \"") +
                                               (isVeskoApp ? sisterBrandKey : mainBrandKey) +
                                               "\" client credentials");
    }
    return *credentials;
}
