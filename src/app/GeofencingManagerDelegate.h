#pragma once

#include <functional>

class GeofencingManager;

// Asked by the geofencing manager when location access must be requested; didAuthorize takes
// the user's answer (true: allowed).
class GeofencingManagerDelegate {
public:
    virtual ~GeofencingManagerDelegate() = default;
    virtual void geofencingManagerRequiresAuthorization(GeofencingManager* manager,
                                                        std::function<void(bool)> didAuthorize) = 0;
};
