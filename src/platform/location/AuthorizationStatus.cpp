/*
 * Ties the location states to their names through one table, which serves the lookups in both
 * directions and the registration of the permission kind, so a state added there is known to all
 * three.
 */
#include "platform/location/AuthorizationStatus.h"

#include <utility>

#include "platform/permission/PermissionKind.h"

namespace platform {
namespace {

// The undetermined state first, as the permission kind wants it.
constexpr std::pair<AuthorizationStatus, const char*> statusNames[] = {
    {AuthorizationStatus::notDetermined, "notDetermined"},
    {AuthorizationStatus::authorizedWhenInUse, "whenInUse"},
    {AuthorizationStatus::authorizedAlways, "always"},
    {AuthorizationStatus::denied, "denied"},
    {AuthorizationStatus::restricted, "restricted"},
};

std::vector<std::string> allNames() {
    std::vector<std::string> all;
    for (const auto& [status, name] : statusNames) all.emplace_back(name);
    return all;
}

// Registers the kind during static initialization, with no call from elsewhere. The table is
// constexpr, so it is ready by then.
const PermissionKind::Registration locationPermission(locationPermissionKind, allNames());

}  // namespace

std::string authorizationStatusName(AuthorizationStatus status) {
    for (const auto& [candidate, name] : statusNames) {
        if (candidate == status) return name;
    }
    // Reached only by a value that the table lacks.
    return "notDetermined";
}

// The match is exact and heeds letter case: "whenInUse" gives authorizedWhenInUse, while
// "WhenInUse" gives none.
std::optional<AuthorizationStatus> authorizationStatusNamed(const std::string& name) {
    for (const auto& [status, candidate] : statusNames) {
        if (name == candidate) return status;
    }
    return std::nullopt;
}

bool isAuthorized(AuthorizationStatus status) {
    return status == AuthorizationStatus::authorizedAlways || status == AuthorizationStatus::authorizedWhenInUse;
}

}  // namespace platform
