#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Text forms of byte strings: lower-case hex, standard base64 (padded) and base64url
// (unpadded). The decoders are strict: any character outside the alphabet, a wrong length or
// misplaced padding gives no value.
class ByteEncoding {
public:
    static std::string hex(std::string_view bytes);
    static std::optional<std::string> fromHex(std::string_view text);
    static std::string base64(std::string_view bytes);
    static std::optional<std::string> fromBase64(std::string_view text);
    static std::string base64url(std::string_view bytes);
};

}  // namespace platform
