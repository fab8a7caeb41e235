/*
 * Supplies time from the system clocks or from a counter set by hand, where the date is the start
 * plus the counted seconds, so both advance together.
 */
#include "platform/Clock.h"

namespace platform {

double RealClock::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::chrono::system_clock::time_point RealClock::date() const {
    return std::chrono::system_clock::now();
}

VirtualClock::VirtualClock(std::chrono::system_clock::time_point start) : start_(start) {}

std::chrono::system_clock::time_point VirtualClock::date() const {
    using namespace std::chrono;
    return start_ + duration_cast<system_clock::duration>(duration<double>(seconds_.load()));
}

void VirtualClock::setNow(double seconds) {
    // Earlier values are ignored, which keeps now() from running backwards.
    if (seconds > seconds_.load()) seconds_.store(seconds);
}

}  // namespace platform
