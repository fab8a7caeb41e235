#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/SandboxClock.h"

namespace sandbox {

// What a login granted, until its authorization code is exchanged.
struct AuthorizationCode {
    std::string username;
    std::string clientId;
    std::string redirectUri;
    std::optional<std::string> nonce;  // given to the login page, if any
    TimePoint expiresAt;
};

struct TokenPair {
    std::string accessToken;
    std::string refreshToken;
};

// The outcome of a refresh: new tokens, or the "error_type" that refused it.
struct RefreshOutcome {
    std::optional<TokenPair> tokens;
    std::string username;
    std::string errorType;
};

// The outcome of presenting an access token: its user, or the "error_type" that refused it.
struct AccessCheck {
    std::optional<std::string> username;
    std::string clientId;
    std::string errorType;
};

// Authorization codes (single use), access tokens and rotating refresh tokens.
class TokenStore {
  public:
    static constexpr std::chrono::seconds kCodeLifetime{600};
    static constexpr std::chrono::seconds kRefreshLifetime{30 * 24 * 3600};

    void reset();

    std::string issueCode(AuthorizationCode grant);
    // The grant of a code, which is used up by this call whatever the caller does with it.
    std::optional<AuthorizationCode> redeemCode(const std::string& code, TimePoint now);

    TokenPair issue(const std::string& username, const std::string& clientId, TimePoint now,
                    std::chrono::seconds accessLifetime);
    // Exchanges a refresh token of `clientId` for a new pair; the old one is used up.
    RefreshOutcome rotate(const std::string& refreshToken, const std::string& clientId,
                          TimePoint now, std::chrono::seconds accessLifetime);
    // An access token is valid while its expiry lies strictly after `now`.
    AccessCheck check(const std::string& accessToken, TimePoint now) const;
    // Revokes every refresh token of a user; answers how many were still usable.
    int revokeRefreshTokens(const std::string& username);

  private:
    struct AccessGrant {
        std::string username;
        std::string clientId;
        TimePoint expiresAt;
    };
    struct RefreshGrant {
        std::string username;
        std::string clientId;
        TimePoint expiresAt;
        bool used = false;
        bool revoked = false;
    };
    TokenPair issueLocked(const std::string& username, const std::string& clientId, TimePoint now,
                          std::chrono::seconds accessLifetime);

    mutable std::mutex mutex_;
    std::unordered_map<std::string, AuthorizationCode> codes_;
    std::unordered_map<std::string, AccessGrant> access_;
    std::unordered_map<std::string, RefreshGrant> refresh_;
};

}  // namespace sandbox
