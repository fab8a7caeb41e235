/*
 * Fills buffers with random bytes from the operating system and turns them into raw, hex or
 * base64url strings. hex() and base64url() draw on bytes(), which draws on fill(); fill() tries
 * getrandom first and the device file when that fails. fill() reports failure to its caller, while
 * bytes() ends the process, so code using the string forms has no error path.
 */
#include "platform/SecureRandom.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/ByteEncoding.h"

namespace platform {
namespace {

bool fillFromGetrandom(std::span<std::uint8_t> buffer) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        ssize_t got = getrandom(buffer.data() + done, buffer.size() - done, 0);
        // A signal may interrupt the call or leave it short, so the loop resumes at done until the
        // span is full.
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool fillFromDevice(std::span<std::uint8_t> buffer) {
    int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < buffer.size()) {
        ssize_t got = read(fd, buffer.data() + done, buffer.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    close(fd);
    return done == buffer.size();
}

}  // namespace

bool SecureRandom::fill(std::span<std::uint8_t> buffer) {
    return fillFromGetrandom(buffer) || fillFromDevice(buffer);
}

std::string SecureRandom::bytes(std::size_t count) {
    std::string out(count, '\0');
    std::span<std::uint8_t> buffer(reinterpret_cast<std::uint8_t*>(out.data()), out.size());
    if (!fill(buffer)) {
        std::fputs("fatal: the operating system's random source is unavailable\n", stderr);
        std::abort();
    }
    return out;
}

std::string SecureRandom::hex(std::size_t characters) {
    // A byte gives two digits, so an odd count rounds up and the spare digit is cut: 5 characters
    // take 3 bytes.
    std::string digits = ByteEncoding::hex(bytes((characters + 1) / 2));
    digits.resize(characters);
    return digits;
}

std::string SecureRandom::base64url(std::size_t count) { return ByteEncoding::base64url(bytes(count)); }

}  // namespace platform
