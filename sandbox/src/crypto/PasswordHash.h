#pragma once

#include <string>
#include <string_view>

namespace sandbox {

// A salted PBKDF2-SHA256 digest of a password; the password itself is never kept.
class PasswordHash {
  public:
    static PasswordHash of(std::string_view password);
    bool matches(std::string_view password) const;

  private:
    PasswordHash(std::string salt, std::string digest);
    static std::string derive(std::string_view password, std::string_view salt);

    std::string salt_;
    std::string digest_;
};

}  // namespace sandbox
