/*
 * Writes a coordinate as a "geo:" address and passes it to the application's openURL, whose answer
 * becomes the result.
 */
#include "platform/map/MapsApplication.h"

#include <cstdio>

#include "platform/Application.h"

namespace platform::MapsApplication {

std::string geoAddress(const LocationCoordinate2D& coordinate) {
    char text[96];
    // Latitude comes first: 52.5 and 13.4 give "geo:52.500000,13.400000".
    std::snprintf(text, sizeof text, "geo:%.6f,%.6f", coordinate.latitude, coordinate.longitude);
    return text;
}

bool openDirections(const LocationCoordinate2D& coordinate) {
    return Application::sharedApplication().openURL(geoAddress(coordinate));
}

}  // namespace platform::MapsApplication
