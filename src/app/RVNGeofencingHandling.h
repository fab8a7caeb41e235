#pragma once

#include <memory>

#include "app/GeofencingManagerDelegate.h"
#include "app/GeofencingPermissionScreen.h"
#include "app/RVNReplaceablePart.h"

// What the application shell asks of geofencing: the package update check, the manager's
// delegate, and the permission screen. The default does nothing and has no screen, for a
// build without geofencing; geofencing installs its own with RVNGeofencingHandling::install.
class RVNGeofencingHandling : public RVNReplaceablePart<RVNGeofencingHandling> {
public:
    virtual ~RVNGeofencingHandling() = default;

    // Asks the manager to look for updated packages, with no completion.
    virtual void checkForUpdatedPackages() {}
    // At log-out: no more regions, no stored packages.
    virtual void stopMonitoringAndDeleteAllStoredPackages() {}
    virtual void setManagerDelegate(std::weak_ptr<GeofencingManagerDelegate> /*delegate*/) {}
    // A new permission screen from its storyboard; none without one.
    virtual std::shared_ptr<GeofencingPermissionScreen> instantiatePermissionScreen() { return nullptr; }
};
