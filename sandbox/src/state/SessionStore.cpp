/*
 * Keeps open sessions and one-time start tokens in two maps behind one mutex. A start token is
 * issued for a username, redeemed once, and the username it yields can then open a session, whose
 * random id is what later lookups need.
 */
#include "state/SessionStore.h"

#include "crypto/Secrets.h"

namespace sandbox {

void SessionStore::reset() {
    std::lock_guard lock(mutex_);
    sessions_.clear();
    starts_.clear();
}

std::string SessionStore::open(const std::string& username) {
    std::string id = randomToken();
    std::lock_guard lock(mutex_);
    sessions_[id] = username;
    return id;
}

std::optional<std::string> SessionStore::userOf(const std::string& sessionId) const {
    std::lock_guard lock(mutex_);
    const auto it = sessions_.find(sessionId);
    if (it == sessions_.end()) return std::nullopt;
    return it->second;
}

void SessionStore::close(const std::string& sessionId) {
    std::lock_guard lock(mutex_);
    sessions_.erase(sessionId);
}

std::string SessionStore::issueStart(const std::string& username, TimePoint expiresAt) {
    std::string token = randomToken();
    std::lock_guard lock(mutex_);
    starts_[token] = {username, expiresAt};
    return token;
}

std::optional<std::string> SessionStore::redeemStart(const std::string& token, TimePoint now) {
    std::lock_guard lock(mutex_);
    const auto it = starts_.find(token);
    if (it == starts_.end()) return std::nullopt;
    // The entry is copied first because erasing it invalidates `it`, and erased before the expiry
    // check so that a late attempt uses the token up too.
    Start start = it->second;
    starts_.erase(it);
    // A token is already expired at the exact moment of `expiresAt`.
    if (start.expiresAt <= now) return std::nullopt;
    return start.username;
}

}  // namespace sandbox
