/*
 * Builds push payloads for a parcel or a geofence refresh and queues them for the devices of one
 * user. Both notify functions find the user first and share sendToDevicesOf; the control routes
 * call them on demand and answer the count.
 */
#include "services/PushNotifier.h"

#include "http/Reply.h"
#include "sandbox/PushPayload.h"

namespace sandbox {
namespace {

using Method = Router::Method;

std::string alertFor(const Parcel& parcel) {
    switch (parcel.status) {
        case ParcelStatus::ReadyForPickup: return "Pakken " + parcel.id + " er klar til henting.";
        case ParcelStatus::Delivered: return "Pakken " + parcel.id + " er levert.";
        // Every status other than the two above is told as being on its way.
        default: return "Pakken " + parcel.id + " er på vei.";
    }
}

int sendToDevicesOf(SandboxContext& context, const std::string& username, const nlohmann::json& payload) {
    int reached = 0;
    for (const auto& device : context.devices.registeredFor(username)) {
        // Devices with push switched off are skipped, and one counts only if enqueue accepts the
        // payload: of three devices, one switched off, at most 2 are reached.
        if (device.push && context.devices.enqueue(device.deviceId, payload)) ++reached;
    }
    return reached;
}

}  // namespace

int notifyParcel(SandboxContext& context, const std::string& packageId) {
    const auto parcel = context.parcels.find(packageId);
    // An unknown parcel gives 0, the same as an owner without devices.
    if (!parcel) return 0;
    return sendToDevicesOf(context, parcel->owner,
                           parcelPushPayload(parcel->id, directionName(parcel->direction), alertFor(*parcel)));
}

int notifyGeofence(SandboxContext& context, const std::string& username) {
    const auto user = context.users.find(username);
    // The payload is built from this key, so a user without one gets no message.
    if (!user || user->locationUserKey.empty()) return 0;
    return sendToDevicesOf(context, username, geofencePushPayload(user->locationUserKey));
}

void addPushNotifierControl(Router& router, SandboxContext& context) {
    router.onControl(Method::Post, "/_sandbox/notify/parcel/([^/]+)", [&context](const auto& req, auto& res) {
        replyJson(res, {{"devices", notifyParcel(context, req.matches[1])}});
    });
    router.onControl(Method::Post, "/_sandbox/notify/geofence/([^/]+)", [&context](const auto& req, auto& res) {
        replyJson(res, {{"devices", notifyGeofence(context, req.matches[1])}});
    });
}

}  // namespace sandbox
