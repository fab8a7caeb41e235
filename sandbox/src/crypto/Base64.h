#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

// Standard base64 with "=" padding.
std::string base64Encode(std::string_view bytes);
// The URL-safe alphabet ("-", "_") without padding, as JSON web tokens use it.
std::string base64UrlEncode(std::string_view bytes);
// Decodes standard base64 (padding optional); none for any character outside the alphabet.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace sandbox
