/*
 * Passes the application shell's geofencing requests on to the shared geofencing manager and the
 * permission screen, and keeps no state of its own.
 */
#include "notifications/RVNGeofencingHandler.h"

#include "notifications/AskForGeofencingPermissionViewController.h"
#include "notifications/GeofencingManager.h"

void RVNGeofencingHandler::install() {
    AskForGeofencingPermissionViewController::registerStoryboard();
    RVNGeofencingHandling::install(std::make_unique<RVNGeofencingHandler>());
}

// The empty braces take the place of a completion handler: no fetch result is awaited here,
// whereas RVNPushHandler hands one over for a message with a location update.
void RVNGeofencingHandler::checkForUpdatedPackages() { GeofencingManager::sharedManager().checkForUpdatesOnGeofencingPackages({}); }

void RVNGeofencingHandler::stopMonitoringAndDeleteAllStoredPackages() {
    GeofencingManager::sharedManager().stopMonitoringAndDeleteAllStoredPackages();
}

void RVNGeofencingHandler::setManagerDelegate(std::weak_ptr<GeofencingManagerDelegate> delegate) {
    GeofencingManager::sharedManager().setDelegate(std::move(delegate));
}

std::shared_ptr<GeofencingPermissionScreen> RVNGeofencingHandler::instantiatePermissionScreen() {
    return AskForGeofencingPermissionViewController::instantiateFromStoryboard();
}
