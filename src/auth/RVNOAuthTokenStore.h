#pragma once

#include <memory>
#include <optional>

class RVNOAuthToken;

// The logged-in user's token record, archived in the current environment's keychain.
class RVNOAuthTokenStore {
public:
    // Decodes an archive only when it differs from the one read last, so that callers served
    // one after another from the same record do not each decode it.
    static std::optional<RVNOAuthToken> oAuthToken();
    // The same record without a copy; the pointer stays the same while the archive does.
    static std::shared_ptr<const RVNOAuthToken> storedToken();
    // Stores (or, with none, removes) the record and synchronises "isOauthTokenSet".
    static void setOauthToken(const std::optional<RVNOAuthToken>& token);
    // A stored token with a refresh token, or else the "isUserLoggedIn" setting.
    static bool isUserLoggedIn();
};
