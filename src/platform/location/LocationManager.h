#pragma once

#include <memory>
#include <optional>

#include "platform/NotificationCenter.h"
#include "platform/location/AuthorizationStatus.h"
#include "platform/location/Location.h"
#include "platform/location/LocationManagerDelegate.h"
#include "platform/location/LocationReceiver.h"

namespace platform {

// The application's access to the device's position: authorization requests (system prompts
// of the permission kind "location"), location updates and the current location. Updates
// reach the delegate only while they run, the application is authorized and location
// services are on; starting them with services off or access denied fails with the denied
// error. Region monitoring is a separate piece on the same service. Main thread only; the
// delegate is held weakly.
class LocationManager : private LocationReceiver {
public:
    static constexpr double distanceFilterNone = -1;
    static constexpr double desiredAccuracyBest = -1;

    LocationManager();
    virtual ~LocationManager();
    LocationManager(const LocationManager&) = delete;
    LocationManager& operator=(const LocationManager&) = delete;

    static AuthorizationStatus authorizationStatus();
    static bool locationServicesEnabled();

    void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) { delegate_ = std::move(delegate); }
    double distanceFilter() const { return distanceFilter_; }
    void setDistanceFilter(double metres) { distanceFilter_ = metres; }
    double desiredAccuracy() const { return desiredAccuracy_; }
    void setDesiredAccuracy(double metres) { desiredAccuracy_ = metres; }

    // Show the system prompt while the state is not determined; nothing otherwise.
    void requestWhenInUseAuthorization();
    void requestAlwaysAuthorization();

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return updating_; }
    // The newest fix while the application is authorized; none otherwise.
    std::optional<Location> location() const;

private:
    void deliver(const Location& fix) override;
    void fail(int code) override;
    void authorizationChanged();
    // Hands a known fix to a manager that has just started, after the current call.
    void deliverKnownFixSoon();

    std::weak_ptr<LocationManagerDelegate> delegate_;
    double distanceFilter_ = distanceFilterNone;
    double desiredAccuracy_ = desiredAccuracyBest;
    bool updating_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    NotificationCenter::Subscription permissionChanges_;
};

}  // namespace platform
