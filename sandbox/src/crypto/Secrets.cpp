/*
 * Wraps OpenSSL's random source, HMAC and constant-time comparison behind standard string types.
 */
#include "crypto/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace sandbox {

std::string randomToken(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) {
        throw std::runtime_error("the random source failed");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes * 2);
    // The high half of each byte comes first, so 0xA7 becomes "a7" and 24 bytes yield 48
    // characters.
    for (unsigned char b : raw) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::string hmacSha256(std::string_view key, std::string_view message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
    // The length is passed explicitly because the digest may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(digest), length);
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads the same count from both sides, so unequal lengths must leave here
    // first.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace sandbox
