#include "auth/RVNOAuthTokenStore.h"

#include <memory>
#include <mutex>
#include <string>

#include "app/SettingsStore.h"
#include "auth/RVNOAuthToken.h"
#include "platform/Environment.h"
#include "platform/Keychain.h"
#include "platform/UserDefaults.h"

namespace {

// The last archive read and what it decoded to. The keychain stays the truth: a read whose
// archive differs from the remembered one (whoever wrote it) is decoded afresh.
struct DecodedArchive {
    std::mutex mutex;
    std::optional<std::string> archive;
    std::shared_ptr<const RVNOAuthToken> token;  // none when the archive does not decode
};

DecodedArchive& decodedArchive() {
    return platform::Environment::current().shared<DecodedArchive>([] { return std::make_unique<DecodedArchive>(); });
}

}  // namespace

std::optional<RVNOAuthToken> RVNOAuthTokenStore::oAuthToken() {
    const auto token = storedToken();
    if (!token) return std::nullopt;
    return *token;
}

std::shared_ptr<const RVNOAuthToken> RVNOAuthTokenStore::storedToken() {
    auto archived = SettingsStore::keychain().data(SettingsKeys::oAuthToken);
    if (!archived) return nullptr;
    auto& decoded = decodedArchive();
    const std::lock_guard lock(decoded.mutex);
    if (decoded.archive != archived) {
        auto token = RVNOAuthToken::unarchive(*archived);
        decoded.token = token ? std::make_shared<const RVNOAuthToken>(std::move(*token)) : nullptr;
        decoded.archive = std::move(archived);
    }
    return decoded.token;
}

void RVNOAuthTokenStore::setOauthToken(const std::optional<RVNOAuthToken>& token) {
    if (token) {
        SettingsStore::keychain().setData(SettingsKeys::oAuthToken, token->archive());
    } else {
        SettingsStore::keychain().remove(SettingsKeys::oAuthToken);
    }
    SettingsStore::setBool(SettingsKeys::isOauthTokenSet, token.has_value());
}

bool RVNOAuthTokenStore::isUserLoggedIn() {
    const auto token = oAuthToken();
    if (token && token->refreshToken) return true;
    return SettingsStore::defaults().boolValue(SettingsKeys::isUserLoggedIn).value_or(false);
}
