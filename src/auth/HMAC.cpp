/*
 * Signs ASCII text with HMAC-SHA256 through OpenSSL and compares signatures in their encoded form.
 */
#include "auth/HMAC.h"

#include <algorithm>
#include <array>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "auth/Base64.h"

namespace {

// The cast matters where char is signed: byte 0xC3 would be negative there and pass as less than
// 0x80.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::optional<std::string> rvn_hmacsha256(std::string_view text, std::string_view secret) {
    if (!isAscii(text)) return std::nullopt;
    // The buffer has room for OpenSSL's largest digest; only the first length bytes, 32 for
    // SHA-256, are encoded.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    const unsigned char* made =
        HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data(),
             &length);
    if (made == nullptr) return std::nullopt;
    return urlSafeBase64EncodedString(
        std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

bool rvn_signaturesEqual(std::string_view computed, std::string_view received) {
    // Sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both.
    return computed.size() == received.size() &&
           CRYPTO_memcmp(computed.data(), received.data(), computed.size()) == 0;
}
