#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sandbox {

// A compact JSON web token: {"alg":"HS256","typ":"JWT"} header, the claims, and the
// HMAC-SHA256 signature keyed with `secret`, each segment base64url without padding.
std::string signIdToken(const nlohmann::json& claims, std::string_view secret);

}  // namespace sandbox
