/*
 * Builds the two JSON push messages, purely from the arguments: a visible alert about a parcel and
 * a silent location update.
 */
#include "sandbox/PushPayload.h"

namespace sandbox {

nlohmann::json parcelPushPayload(const std::string& packageId, const std::string& direction,
                                 const std::string& alert, int badge) {
    return {{"aps", {{"alert", alert}, {"badge", badge}, {"sound", "default"}}},
            {"packageId", packageId},
            {"packageDirection", direction}};
}

nlohmann::json geofencePushPayload(const std::string& locationUserKey) {
    // With no alert, badge or sound, this push shows nothing.
    return {{"aps", {{"content-available", 1}}}, {"locationUserKey", locationUserKey}, {"locationUpdated", true}};
}

}  // namespace sandbox
