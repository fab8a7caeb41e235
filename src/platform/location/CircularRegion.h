#pragma once

#include <string>

namespace platform {

// A circle on the earth that the device watches for: centre (degrees), radius (metres) and
// the application's identifier for it, by which regions are matched.
struct CircularRegion {
    double latitude = 0;
    double longitude = 0;
    double radius = 0;
    std::string identifier;

    // Whether the point lies inside the circle (great-circle distance below the radius).
    bool containsCoordinate(double pointLatitude, double pointLongitude) const;
    // Great-circle distance in metres on a sphere of the earth's mean radius.
    static double distanceInMeters(double latitudeA, double longitudeA, double latitudeB, double longitudeB);
};

}  // namespace platform
