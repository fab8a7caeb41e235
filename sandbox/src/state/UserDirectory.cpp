/*
 * Holds the users in one vector behind a mutex and answers lookups by scanning it from the front.
 * The single-field lookups pass a predicate to findWhere, which returns a copy of the first match,
 * so no caller keeps a reference into the vector. Password hashing and matching are done outside
 * the lock, so other lookups do not wait for them.
 */
#include "state/UserDirectory.h"

#include "model/TextFolding.h"
#include "state/PhoneNumber.h"

namespace sandbox {

void UserDirectory::reset(const std::vector<SeedUser>& users) {
    // The new list is built completely before the lock is taken; if hashing throws, the old users
    // stay in place.
    std::vector<Entry> entries;
    for (const auto& user : users) {
        entries.push_back({user.profile, PasswordHash::of(user.password)});
    }
    std::lock_guard lock(mutex_);
    users_ = std::move(entries);
}

template <typename Predicate>
std::optional<UserProfile> UserDirectory::findWhere(Predicate predicate) const {
    std::lock_guard lock(mutex_);
    for (const auto& entry : users_) {
        if (predicate(entry.profile)) return entry.profile;
    }
    return std::nullopt;
}

std::optional<UserProfile> UserDirectory::authenticate(const std::string& username,
                                                       const std::string& password) const {
    // Copies of the digest and profile leave the locked block, so the password check needs no
    // lock. An unknown user and a wrong password both give an empty result.
    std::optional<PasswordHash> hash;
    std::optional<UserProfile> profile;
    {
        std::lock_guard lock(mutex_);
        for (const auto& entry : users_) {
            if (entry.profile.username == username) {
                hash = entry.password;
                profile = entry.profile;
            }
        }
    }
    if (!hash || !hash->matches(password)) return std::nullopt;
    return profile;
}

std::optional<UserProfile> UserDirectory::find(const std::string& username) const {
    return findWhere([&](const UserProfile& p) { return p.username == username; });
}

std::optional<UserProfile> UserDirectory::findByPhone(const std::string& phone) const {
    return findWhere([&](const UserProfile& p) { return samePhoneNumber(p.phone, phone); });
}

std::optional<UserProfile> UserDirectory::findByEmail(const std::string& email) const {
    // The wanted address is folded once, ahead of the scan; users without an email never match.
    const std::string wanted = foldCase(email);
    return findWhere([&](const UserProfile& p) { return p.email && foldCase(*p.email) == wanted; });
}

std::optional<UserProfile> UserDirectory::findByLocationUserKey(const std::string& key) const {
    return findWhere([&](const UserProfile& p) { return p.locationUserKey == key; });
}

bool UserDirectory::add(const UserProfile& profile, const std::string& password) {
    PasswordHash hash = PasswordHash::of(password);
    std::lock_guard lock(mutex_);
    // The name check and the insertion share one lock, so two adds of the same username cannot
    // both succeed.
    for (const auto& entry : users_) {
        if (entry.profile.username == profile.username) return false;
    }
    users_.push_back({profile, std::move(hash)});
    return true;
}

std::vector<UserProfile> UserDirectory::all() const {
    std::lock_guard lock(mutex_);
    std::vector<UserProfile> profiles;
    for (const auto& entry : users_) profiles.push_back(entry.profile);
    return profiles;
}

}  // namespace sandbox
