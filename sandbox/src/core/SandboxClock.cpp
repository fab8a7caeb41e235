/*
 * Supplies the sandbox's time and writes it as UTC text. The offset is added on each reading, so
 * moving it shifts the sandbox's time without touching the machine's clock.
 */
#include "core/SandboxClock.h"

#include <ctime>

namespace sandbox {
namespace {

std::tm utcOf(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // The reentrant form fills a local struct, where gmtime would share one buffer between
    // threads.
    gmtime_r(&t, &parts);
    return parts;
}

std::string formatted(long long seconds, const char* format) {
    const std::tm parts = utcOf(seconds);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, length);
}

}  // namespace

TimePoint SandboxClock::now() const {
    return std::chrono::system_clock::now() + offset();
}

void SandboxClock::reset() {
    offset_ = 0;
    lifetime_ = kDefaultTokenLifetime.count();
}

long long unixSeconds(TimePoint time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::string isoDate(TimePoint time, int days) {
    // The LL suffix makes the product long long, so many days cannot overflow an int.
    return formatted(unixSeconds(time) + days * 86400LL, "%Y-%m-%d");
}

std::string isoTime(TimePoint time, long long seconds) {
    return formatted(unixSeconds(time) + seconds, "%Y-%m-%dT%H:%M:%SZ");
}

}  // namespace sandbox
