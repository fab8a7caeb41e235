#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sandbox_test {

struct CheckedIdToken {
    nlohmann::json header;
    nlohmann::json claims;
    bool signatureMatches = false;  // HMAC-SHA256 of "header.payload" keyed with the secret
};

// Splits and decodes a compact JWT and checks its signature with OpenSSL; none when it does
// not have three base64url segments of JSON.
std::optional<CheckedIdToken> checkIdToken(const std::string& token, const std::string& secret);

}  // namespace sandbox_test
