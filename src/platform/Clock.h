#pragma once

#include <atomic>
#include <chrono>

namespace platform {

// Time as the main queue sees it: seconds on a monotonic scale, plus the wall-clock date.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary origin; never goes backwards.
    virtual double now() const = 0;
    // The current date and time.
    virtual std::chrono::system_clock::time_point date() const = 0;
    // True when time only moves through advance() (tests, the simulator console).
    virtual bool isVirtual() const = 0;
};

class RealClock final : public Clock {
public:
    double now() const override;
    std::chrono::system_clock::time_point date() const override;
    bool isVirtual() const override { return false; }
};

// Starts at a fixed date; moves only when told to.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::chrono::system_clock::time_point start =
                              std::chrono::system_clock::time_point{std::chrono::seconds{1'800'000'000}});
    double now() const override { return seconds_.load(); }
    std::chrono::system_clock::time_point date() const override;
    bool isVirtual() const override { return true; }
    void setNow(double seconds);

private:
    std::chrono::system_clock::time_point start_;
    std::atomic<double> seconds_{0.0};
};

}  // namespace platform
