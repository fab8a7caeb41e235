#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/location/CircularRegion.h"
#include "platform/location/RegionMonitorDelegate.h"

namespace platform {

// The location service's region monitoring for this application: at most 20 regions at once
// (the phone platform's limit; one more fails with monitoringDidFailForRegion, error 5 of the
// location domain), matched by identifier (monitoring an identifier again replaces its
// region). Crossings come from the device's position (updateLocation: entering when the
// distance to a centre falls below its radius, leaving when it no longer is), or, headless,
// from the console (enter/exit). Every call reaches the delegate on the main queue. One per
// Environment; main thread only.
class RegionMonitor {
public:
    using State = RegionMonitorDelegate::RegionState;

    static constexpr std::size_t maximumRegionCount = 20;
    static constexpr const char* errorDomain = "kCLErrorDomain";
    static constexpr long regionMonitoringFailure = 5;

    RegionMonitor();
    ~RegionMonitor();

    static RegionMonitor& current();

    void setDelegate(std::weak_ptr<RegionMonitorDelegate> delegate) { delegate_ = std::move(delegate); }

    void startMonitoringForRegion(const CircularRegion& region);
    void stopMonitoringForRegion(const CircularRegion& region);
    // In the order monitoring started.
    std::vector<CircularRegion> monitoredRegions() const;
    bool isMonitoring(const std::string& identifier) const;

    // The device is now at this position: crossings of monitored regions follow.
    void updateLocation(double latitude, double longitude);
    // The device crosses into or out of a monitored region; false when none has the identifier.
    bool enter(const std::string& identifier);
    bool exit(const std::string& identifier);

private:
    struct Watched {
        CircularRegion region;
        State state = State::unknown;
    };

    void cross(Watched& watched, State state);
    void tell(std::function<void(RegionMonitorDelegate&)> call);

    std::weak_ptr<RegionMonitorDelegate> delegate_;
    std::vector<Watched> watched_;
    std::optional<std::pair<double, double>> position_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
