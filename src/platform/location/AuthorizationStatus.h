#pragma once

#include <optional>
#include <string>

namespace platform {

// What the user allowed the application to know of the device's position.
enum class AuthorizationStatus { notDetermined, restricted, denied, authorizedAlways, authorizedWhenInUse };

// The permission kind of the location pieces ("location") and the names of its states:
// "notDetermined", "restricted", "denied", "always", "whenInUse".
inline constexpr const char* locationPermissionKind = "location";
std::string authorizationStatusName(AuthorizationStatus status);
std::optional<AuthorizationStatus> authorizationStatusNamed(const std::string& name);
bool isAuthorized(AuthorizationStatus status);

}  // namespace platform
