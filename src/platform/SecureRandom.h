#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Bytes from the operating system's cryptographic source (getrandom, else /dev/urandom).
class SecureRandom {
public:
    // False only when no source answered; the buffer is then unusable.
    [[nodiscard]] static bool fill(std::span<std::uint8_t> buffer);
    // `count` random bytes. Without a working source the program stops: nothing that needs
    // secure randomness may go on with predictable values.
    static std::string bytes(std::size_t count);
    // `characters` random lower-case hex digits.
    static std::string hex(std::size_t characters);
    // `count` random bytes as unpadded base64url text.
    static std::string base64url(std::size_t count);
};

}  // namespace platform
