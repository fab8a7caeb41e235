#pragma once

#include "platform/net/Error.h"
#include "platform/location/CircularRegion.h"

namespace platform {

// Told of the device crossing a monitored region's edge, of the state first found for a newly
// monitored region, and of a region the platform would not monitor. Main thread.
class RegionMonitorDelegate {
public:
    enum class RegionState { unknown, inside, outside };

    virtual ~RegionMonitorDelegate() = default;
    virtual void didEnterRegion(const CircularRegion& /*region*/) {}
    virtual void didExitRegion(const CircularRegion& /*region*/) {}
    virtual void didDetermineStateForRegion(RegionState /*state*/, const CircularRegion& /*region*/) {}
    virtual void monitoringDidFailForRegion(const CircularRegion& /*region*/, const Error& /*error*/) {}
};

}  // namespace platform
