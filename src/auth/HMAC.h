#pragma once

#include <optional>
#include <string>
#include <string_view>

// HMAC-SHA256 of the text's ASCII bytes keyed with the secret's UTF-8 bytes, encoded with
// urlSafeBase64EncodedString (43 characters). Absent when the text is not pure ASCII.
std::optional<std::string> rvn_hmacsha256(std::string_view text, std::string_view secret);

// Equality of two signatures in time that does not depend on where they differ.
bool rvn_signaturesEqual(std::string_view computed, std::string_view received);
