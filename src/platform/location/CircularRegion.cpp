/*
 * Decides whether a point lies in a circle by the haversine distance from its centre.
 */
#include "platform/location/CircularRegion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr double earthRadiusInMeters = 6371008.8;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

double CircularRegion::distanceInMeters(double latitudeA, double longitudeA, double latitudeB, double longitudeB) {
    const double dLatitude = radians(latitudeB - latitudeA);
    // Longitudes on both sides of the date line need no special case: 179 and -179 differ by 358
    // degrees, whose half has the same squared sine as 1 degree.
    const double dLongitude = radians(longitudeB - longitudeA);
    const double h = std::sin(dLatitude / 2) * std::sin(dLatitude / 2) +
                     std::cos(radians(latitudeA)) * std::cos(radians(latitudeB)) * std::sin(dLongitude / 2) *
                         std::sin(dLongitude / 2);
    // Rounding could push h just past 1, where asin gives NaN.
    return 2 * earthRadiusInMeters * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
}

bool CircularRegion::containsCoordinate(double pointLatitude, double pointLongitude) const {
    // The comparison is strict, so a radius of 0 contains not even the centre.
    return distanceInMeters(latitude, longitude, pointLatitude, pointLongitude) < radius;
}

}  // namespace platform
