#pragma once

#include <atomic>
#include <chrono>
#include <string>

namespace sandbox {

using TimePoint = std::chrono::system_clock::time_point;

// The sandbox's own time: the wall clock moved by an offset, and the access-token lifetime.
class SandboxClock {
  public:
    static constexpr std::chrono::seconds kDefaultTokenLifetime{3600};

    TimePoint now() const;
    std::chrono::seconds offset() const { return std::chrono::seconds(offset_.load()); }
    void setOffset(std::chrono::seconds offset) { offset_ = offset.count(); }
    std::chrono::seconds tokenLifetime() const { return std::chrono::seconds(lifetime_.load()); }
    void setTokenLifetime(std::chrono::seconds lifetime) { lifetime_ = lifetime.count(); }
    void reset();

  private:
    std::atomic<long long> offset_{0};
    std::atomic<long long> lifetime_{kDefaultTokenLifetime.count()};
};

// Whole seconds since 1970 of a time point.
long long unixSeconds(TimePoint time);
// "YYYY-MM-DD" of the UTC day `days` days after `time`.
std::string isoDate(TimePoint time, int days = 0);
// "YYYY-MM-DDTHH:MM:SSZ" of `time` moved by `seconds`.
std::string isoTime(TimePoint time, long long seconds = 0);

}  // namespace sandbox
