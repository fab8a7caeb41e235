#pragma once

namespace platform {

// A position in WGS 84 degrees.
struct LocationCoordinate2D {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const LocationCoordinate2D&, const LocationCoordinate2D&) = default;
};

// One fix of the device's position: where, how exact (radius in metres) and when (seconds on
// the environment's clock).
struct Location {
    LocationCoordinate2D coordinate;
    double horizontalAccuracy = 0;
    double timestamp = 0;
};

}  // namespace platform
