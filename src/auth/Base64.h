#pragma once

#include <optional>
#include <string>
#include <string_view>

// Base64 text forms used by the identity-service client and its token checks.

// Standard base64 of the bytes with "+" → "-", "/" → "_" and every "=" removed.
std::string urlSafeBase64EncodedString(std::string_view bytes);

// The text's UTF-8 bytes in padded standard base64, without line breaks.
std::string base64EncodedString(std::string_view text);

// Decodes base64url text. Characters outside the alphabet ("A-Z", "a-z", "0-9", "-", "_") and
// "=" are skipped; "=" is padding and may only end the text. The digits and the padding
// together must fill whole groups of four (one "=" after three digits, two after two).
// Absent when the text does not decode as it stands.
std::optional<std::string> urlSafeBase64DecodedData(std::string_view text);
