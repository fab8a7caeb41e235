#pragma once

#include <string>

#include "platform/location/Location.h"

namespace platform {

// The device's maps application: driving directions to a coordinate are handed over as a
// "geo:" address (RFC 5870, "geo:<latitude>,<longitude>") to the system's handler.
namespace MapsApplication {

std::string geoAddress(const LocationCoordinate2D& coordinate);
// False when no application takes the address.
bool openDirections(const LocationCoordinate2D& coordinate);

}  // namespace MapsApplication
}  // namespace platform
