/*
 * Declares a mutex-guarded, in-memory list of user profiles with their password digests, filled by
 * reset and extended by add; lookups hand out copies, which later changes to the list do not
 * touch.
 */
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "crypto/PasswordHash.h"
#include "model/User.h"

namespace sandbox {

// The identity service's users; passwords are kept only as salted digests.
class UserDirectory {
  public:
    // Replaces the whole list, including users added since the last reset.
    void reset(const std::vector<SeedUser>& users);

    std::optional<UserProfile> authenticate(const std::string& username,
                                            const std::string& password) const;
    std::optional<UserProfile> find(const std::string& username) const;
    std::optional<UserProfile> findByPhone(const std::string& phone) const;
    std::optional<UserProfile> findByEmail(const std::string& email) const;
    std::optional<UserProfile> findByLocationUserKey(const std::string& key) const;
    // False when the username is taken.
    bool add(const UserProfile& profile, const std::string& password);
    std::vector<UserProfile> all() const;

  private:
    struct Entry {
        UserProfile profile;
        PasswordHash password;
    };
    // Defined in the .cpp file, which is enough because only the member functions there
    // instantiate it.
    template <typename Predicate>
    std::optional<UserProfile> findWhere(Predicate predicate) const;

    mutable std::mutex mutex_;
    std::vector<Entry> users_;
};

}  // namespace sandbox
