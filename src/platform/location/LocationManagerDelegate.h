#pragma once

#include <vector>

#include "platform/location/AuthorizationStatus.h"
#include "platform/location/Location.h"

namespace platform {

struct Error;
class LocationManager;

// What a location manager tells its owner, on the main thread.
class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void locationManagerDidUpdateLocations(LocationManager&, const std::vector<Location>&) {}
    // Error domain "kCLErrorDomain": 0 location unknown, 1 denied, 2 network.
    virtual void locationManagerDidFailWithError(LocationManager&, const Error&) {}
    virtual void locationManagerDidChangeAuthorizationStatus(LocationManager&, AuthorizationStatus) {}
};

}  // namespace platform
