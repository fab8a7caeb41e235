#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace sandbox {

// A push payload for a parcel event, shaped as the carrier's push service sends it:
// {"aps": {"alert", "badge", "sound"}, "packageId", "packageDirection"}.
nlohmann::json parcelPushPayload(const std::string& packageId, const std::string& direction,
                                 const std::string& alert, int badge = 1);

// A silent push that asks the client to refresh the geofence list of the location user key:
// {"aps": {"content-available": 1}, "locationUserKey", "locationUpdated": true}.
nlohmann::json geofencePushPayload(const std::string& locationUserKey);

}  // namespace sandbox
