/*
 * Makes a signed JSON web token: header and claims are encoded and joined by a dot, and the
 * HMAC-SHA256 of exactly that text becomes the third part.
 */
#include "crypto/IdToken.h"

#include "crypto/Base64.h"
#include "crypto/Secrets.h"
#include "http/JsonText.h"

namespace sandbox {

std::string signIdToken(const nlohmann::json& claims, std::string_view secret) {
    const nlohmann::json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    const std::string signingInput =
        base64UrlEncode(jsonText(header)) + "." + base64UrlEncode(jsonText(claims));
    return signingInput + "." + base64UrlEncode(hmacSha256(secret, signingInput));
}

}  // namespace sandbox
