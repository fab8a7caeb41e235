#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/GeofencingManagerDelegate.h"
#include "notifications/GeofencingPackage.h"
#include "platform/notifications/BackgroundFetchResult.h"

namespace platform {
class LocationManager;
}
#include "platform/location/AuthorizationStatus.h"

// Reminds the user of parcels waiting at a pickup point: fetches the list of such points,
// monitors a region around each (archived together with the records), asks the tracking
// service when the device enters one and shows its message as a local notification with the
// sound "pakke!.m4a". Keeps the user's in-app answer ("geofencingStatus") and follows the
// platform's location authorization. Main brand, phones only. One per environment.
class GeofencingManager {
public:
    enum class GeofencingStatus { Unknown = 0, ExplicitlyNotAllowed = 1, Allowed = 2 };
    using FetchCompletion = std::function<void(platform::BackgroundFetchResult result)>;
    using Status = platform::AuthorizationStatus;

    static constexpr const char* reminderSound = "pakke!.m4a";
    static constexpr const char* wifiTipTitleKey = "GEOFENCING_PACKAGES_WITH_WIFI_TURNED_OFF_TITLE";
    static constexpr const char* wifiTipMessageKey = "GEOFENCING_PACKAGES_WITH_WIFI_TURNED_OFF_MESSAGE";
    static constexpr const char* wifiTipButton = "OK";

    GeofencingManager();
    ~GeofencingManager();

    static GeofencingManager& sharedManager();
    static const char* geofencingUserDefaultsKey();
    static int integerValueForGeofencingStatusUnknown() { return 0; }

    void setDelegate(std::weak_ptr<GeofencingManagerDelegate> delegate) { delegate_ = std::move(delegate); }

    // The completion, when given, is called exactly once: new data after a list was applied,
    // no data when the update stops early, failed when the list request fails.
    void checkForUpdatesOnGeofencingPackages(FetchCompletion completion);
    void stopMonitoringAndDeleteAllStoredPackages();

    // The location service's calls.
    void locationManagerDidChangeAuthorizationStatus(Status status);
    void locationManagerDidEnterRegion(const std::string& identifier);

private:
    class LocationListener;

    bool askingIsNeeded() const;
    void askDelegate();
    void createLocationManager();
    void replaceMonitoredRegions(const std::vector<GeofencingPackage>& packages);
    void monitor(const std::vector<GeofencingPackage>& packages);
    void showWifiTipOnce();
    static void storeStatus(GeofencingStatus status);

    std::weak_ptr<GeofencingManagerDelegate> delegate_;
    std::unique_ptr<platform::LocationManager> locationManager_;
    std::shared_ptr<LocationListener> listener_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
