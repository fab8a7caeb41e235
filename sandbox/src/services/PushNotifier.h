#pragma once

#include <string>

#include "core/Router.h"
#include "core/SandboxContext.h"

namespace sandbox {

// The tracking service's push messages, queued in the outbox of each registered device of the
// user: a parcel message for a parcel (to its owner; the alert tells the parcel's status), and
// a silent message that asks for a fresh geofence list. Each answers the number of devices.
int notifyParcel(SandboxContext& context, const std::string& packageId);
int notifyGeofence(SandboxContext& context, const std::string& username);

// POST /_sandbox/notify/parcel/<id> and /_sandbox/notify/geofence/<username>: {"devices": n}.
void addPushNotifierControl(Router& router, SandboxContext& context);

}  // namespace sandbox
