#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sandbox {

// `bytes` bytes from the cryptographic random source, as lower-case hexadecimal text.
std::string randomToken(std::size_t bytes = 24);
// The raw 32-byte HMAC-SHA256 of `message` keyed with `key`.
std::string hmacSha256(std::string_view key, std::string_view message);
// Compares without leaking where the texts differ.
bool constantTimeEquals(std::string_view a, std::string_view b);

}  // namespace sandbox
