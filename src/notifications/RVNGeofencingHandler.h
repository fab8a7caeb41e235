#pragma once

#include "app/RVNGeofencingHandling.h"

// What the application shell asks of geofencing, answered by the shared geofencing manager and
// the permission screen.
class RVNGeofencingHandler final : public RVNGeofencingHandling {
public:
    // Installs the handler and registers the permission screen's layout.
    static void install();

    void checkForUpdatedPackages() override;
    void stopMonitoringAndDeleteAllStoredPackages() override;
    void setManagerDelegate(std::weak_ptr<GeofencingManagerDelegate> delegate) override;
    std::shared_ptr<GeofencingPermissionScreen> instantiatePermissionScreen() override;
};
