/*
 * Assembles tokens step by step: claims are dumped as JSON, encoded, joined to a header segment,
 * and signedToken appends the encoded HMAC of that text. Since signedToken takes its segments as
 * they are, tests can also put a correct signature on a malformed header or payload.
 */
#include "IdentityTokens.h"

#include <array>
#include <fstream>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/ByteEncoding.h"
#include "BuildPaths.h"

namespace auth_testing {

RVNOAuthClientCredentials brandCredentials(bool isVeskoApp) {
    std::ifstream in(std::string(TRAKKO_RESOURCES_DIR) + "/oauth-clients.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value here and the
    // parse itself does not throw.
    const auto document = nlohmann::json::parse(in, nullptr, false);
    auto credentials = RVNOAuthClientCredentials::fromDocument(document, isVeskoApp);
    if (!credentials) throw std::runtime_error("resources hold no client credentials");
    return *credentials;
}

std::string base64url(std::string_view bytes) { return platform::ByteEncoding::base64url(bytes); }

std::string signedToken(std::string_view headerSegment, std::string_view payloadSegment,
                        std::string_view secret) {
    const std::string signingInput = std::string(headerSegment) + "." + std::string(payloadSegment);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(signingInput.data()), signingInput.size(),
         digest.data(), &length);
    // The array has room for the largest digest, so only the first `length` bytes (32 for SHA-256)
    // may be encoded.
    return signingInput + "." +
           base64url(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

std::string signedIdentityToken(const nlohmann::json& claims, std::string_view secret) {
    return signedToken(base64url(R"({"alg":"HS256","typ":"JWT"})"), base64url(claims.dump()),
                       secret);
}

nlohmann::json claimsNeedingPadding(const std::string& clientID, std::size_t remainder) {
    std::string nonce = "1";
    for (;;) {
        nlohmann::json claims = {{"aud", clientID}, {"nonce", nonce}, {"sub", "user-1"}};
        // Each added digit lengthens the JSON by one byte, and the encoded length modulo 4 runs
        // through 0, 2 and 3 in turn, so a match comes within three rounds. A remainder of 1 never
        // occurs and the loop would not end.
        if (base64url(claims.dump()).size() % 4 == remainder) return claims;
        nonce.push_back('2');
    }
}

}  // namespace auth_testing
