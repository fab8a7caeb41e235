#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "auth/RVNOAuthClientCredentials.h"

// Identity tokens for tests, signed here with OpenSSL directly (not through the code under
// test), and the brands' credentials as the resources file holds them.
namespace auth_testing {

RVNOAuthClientCredentials brandCredentials(bool isVeskoApp);

std::string base64url(std::string_view bytes);

// header.payload.signature with an HS256 signature of the first two segments.
std::string signedToken(std::string_view headerSegment, std::string_view payloadSegment,
                        std::string_view secret);
std::string signedIdentityToken(const nlohmann::json& claims, std::string_view secret);

// Claims for the client whose payload segment's length modulo 4 is `remainder` (0, 2 or 3),
// so that it needs 0, 2 or 1 padding characters to decode.
nlohmann::json claimsNeedingPadding(const std::string& clientID, std::size_t remainder);

}  // namespace auth_testing
