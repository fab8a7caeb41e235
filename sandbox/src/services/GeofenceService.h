#pragma once

#include "core/Router.h"
#include "core/SandboxContext.h"

namespace sandbox {

// The geofence list and its validity check:
//   GET  /api/receive/locations/list.json               (Bearer: the signed-in user's list)
//   GET  /api/receive/locations/list/<key>.json         (no login: the list of a location
//   GET  /api/receive/locations/list.json?locationUserKey=<key>        user key)
//   POST /api/receive/locations/valid.json              {"packageUserKeys", "locationId"}
// One list element per pickup point where parcels of the user wait.
void addGeofenceService(Router& router, SandboxContext& context);

}  // namespace sandbox
