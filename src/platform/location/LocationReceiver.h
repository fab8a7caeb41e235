#pragma once

#include "platform/location/Location.h"

namespace platform {

// What the location service feeds while updates run: a new fix, or a failure code of the
// service's error domain.
class LocationReceiver {
public:
    virtual void deliver(const Location& fix) = 0;
    virtual void fail(int code) = 0;

protected:
    ~LocationReceiver() = default;
};

}  // namespace platform
