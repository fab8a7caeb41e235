/*
 * Stores a password as a random salt plus a derived digest, and checks a later password by
 * repeating the derivation with the stored salt. The derivation is deterministic, so both paths
 * must share one function and the same constants.
 */
#include "crypto/PasswordHash.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <utility>

#include "crypto/Secrets.h"

namespace sandbox {
namespace {
// Digests carry no record of this count, so one made under another value no longer matches.
constexpr int kIterations = 2000;
constexpr int kDigestBytes = 32;
}  // namespace

PasswordHash::PasswordHash(std::string salt, std::string digest)
    : salt_(std::move(salt)), digest_(std::move(digest)) {}

PasswordHash PasswordHash::of(std::string_view password) {
    // The salt is the 32-character hex text itself, not the 16 bytes it encodes; matches() feeds
    // the same text back.
    std::string salt = randomToken(16);
    std::string digest = derive(password, salt);
    return PasswordHash(std::move(salt), std::move(digest));
}

bool PasswordHash::matches(std::string_view password) const {
    return constantTimeEquals(derive(password, salt_), digest_);
}

std::string PasswordHash::derive(std::string_view password, std::string_view salt) {
    std::string digest(kDigestBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), kIterations, EVP_sha256(), kDigestBytes,
                          reinterpret_cast<unsigned char*>(digest.data())) != 1) {
        throw std::runtime_error("password hashing failed");
    }
    return digest;
}

}  // namespace sandbox
