#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/geocoding/Placemark.h"
#include "platform/location/Location.h"
#include "platform/net/Error.h"

namespace platform {

// How one back end turns a position into placemarks. The completion runs once, on the main
// queue, with placemarks or an error.
class GeocoderBackend {
public:
    using Completion = std::function<void(const std::vector<Placemark>& placemarks, const std::optional<Error>& error)>;
    virtual ~GeocoderBackend() = default;
    virtual void reverseGeocode(const Location& location, Completion completion) = 0;
};

}  // namespace platform
