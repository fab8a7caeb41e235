/*
 * Issues random strings as authorization codes, access tokens and refresh tokens, and remembers in
 * three maps what each one stands for. A code is redeemed once; a refresh token is exchanged once
 * for a new pair, but its entry stays, so a second try can be told apart from an unknown token.
 * Callers pass the current time in, and one mutex guards all three maps.
 */
#include "state/TokenStore.h"

#include "crypto/Secrets.h"

namespace sandbox {

void TokenStore::reset() {
    std::lock_guard lock(mutex_);
    codes_.clear();
    access_.clear();
    refresh_.clear();
}

std::string TokenStore::issueCode(AuthorizationCode grant) {
    std::string code = randomToken(20);
    std::lock_guard lock(mutex_);
    codes_.emplace(code, std::move(grant));
    return code;
}

std::optional<AuthorizationCode> TokenStore::redeemCode(const std::string& code, TimePoint now) {
    std::lock_guard lock(mutex_);
    const auto it = codes_.find(code);
    if (it == codes_.end()) return std::nullopt;
    AuthorizationCode grant = std::move(it->second);
    codes_.erase(it);
    // The code is already erased here, so an expired one is used up as well. A grant that expires
    // exactly at `now` counts as expired.
    if (grant.expiresAt <= now) return std::nullopt;
    return grant;
}

// The caller must hold mutex_: rotate calls this with the lock taken, and a std::mutex cannot be
// locked twice by one thread.
TokenPair TokenStore::issueLocked(const std::string& username, const std::string& clientId,
                                  TimePoint now, std::chrono::seconds accessLifetime) {
    TokenPair pair{randomToken(), randomToken()};
    access_[pair.accessToken] = {username, clientId, now + accessLifetime};
    refresh_[pair.refreshToken] = {username, clientId, now + kRefreshLifetime};
    return pair;
}

TokenPair TokenStore::issue(const std::string& username, const std::string& clientId, TimePoint now,
                            std::chrono::seconds accessLifetime) {
    std::lock_guard lock(mutex_);
    return issueLocked(username, clientId, now, accessLifetime);
}

RefreshOutcome TokenStore::rotate(const std::string& refreshToken, const std::string& clientId,
                                  TimePoint now, std::chrono::seconds accessLifetime) {
    std::lock_guard lock(mutex_);
    const auto it = refresh_.find(refreshToken);
    // A token presented by another client gets the same answer as an unknown one, names no user,
    // and stays usable for its own client.
    if (it == refresh_.end() || it->second.clientId != clientId) {
        return {std::nullopt, "", "invalid_refresh_token"};
    }
    RefreshGrant& grant = it->second;
    if (grant.revoked) return {std::nullopt, grant.username, "refresh_token_revoked"};
    if (grant.used) return {std::nullopt, grant.username, "refresh_token_already_used"};
    if (grant.expiresAt <= now) return {std::nullopt, grant.username, "expired_refresh_token"};
    // Marked under the same lock as the checks above, so of two simultaneous exchanges only one
    // gets a pair.
    grant.used = true;
    const std::string username = grant.username;
    return {issueLocked(username, clientId, now, accessLifetime), username, ""};
}

AccessCheck TokenStore::check(const std::string& accessToken, TimePoint now) const {
    std::lock_guard lock(mutex_);
    const auto it = access_.find(accessToken);
    if (it == access_.end()) return {std::nullopt, "", "invalid_access_token"};
    if (it->second.expiresAt <= now)
        return {std::nullopt, it->second.clientId, "expired_access_token"};
    return {it->second.username, it->second.clientId, ""};
}

int TokenStore::revokeRefreshTokens(const std::string& username) {
    std::lock_guard lock(mutex_);
    int revoked = 0;
    for (auto& [token, grant] : refresh_) {
        if (grant.username != username || grant.revoked) continue;
        // Used tokens are revoked too but not counted; from then on rotate answers
        // "refresh_token_revoked" for them, because it tests revoked before used.
        if (!grant.used) ++revoked;
        grant.revoked = true;
    }
    return revoked;
}

}  // namespace sandbox
