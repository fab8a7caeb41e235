/*
 * Links one delegate to the shared LocationService and PermissionCenter. Starting registers the
 * manager as a receiver; fixes, failures and permission changes then reach the delegate through
 * deliver, fail and authorizationChanged. Authorization is read afresh at each use and not stored
 * here. Work posted to the main queue checks alive_ before touching the manager, which may be gone
 * by then.
 */
#include "platform/location/LocationManager.h"

#include "platform/Environment.h"
#include "platform/location/LocationService.h"
#include "platform/net/Error.h"
#include "platform/permission/PermissionCenter.h"

namespace platform {
namespace {

bool mayDeliver() { return isAuthorized(LocationManager::authorizationStatus()) && LocationManager::locationServicesEnabled(); }

Error locationError(int code) {
    Error error;
    error.domain = LocationService::errorDomain;
    error.code = code;
    error.description = code == LocationService::deniedError    ? "Location access was denied"
                        : code == LocationService::networkError ? "The network was not available for locating"
                                                                : "The location is unknown";
    return error;
}

}  // namespace

LocationManager::LocationManager() {
    permissionChanges_ = Environment::current().notificationCenter().subscribe(
        PermissionCenter::permissionStateDidChangeNotification, [this](const Notification& note) {
            // A note without a kind reads as "" and is ignored, like one for another permission.
            if (note.userInfo.value("kind", "") == locationPermissionKind) authorizationChanged();
        });
}

LocationManager::~LocationManager() {
    *alive_ = false;
    // The service holds a plain pointer to this manager, so it has to be removed before the object
    // goes.
    if (updating_) LocationService::current().stopDelivering(*this);
}

AuthorizationStatus LocationManager::authorizationStatus() {
    return authorizationStatusNamed(PermissionCenter::current().state(locationPermissionKind))
        .value_or(AuthorizationStatus::notDetermined);
}

bool LocationManager::locationServicesEnabled() { return LocationService::current().servicesEnabled(); }

void LocationManager::requestWhenInUseAuthorization() {
    PermissionCenter::current().request(locationPermissionKind, "location-whenInUse");
}

void LocationManager::requestAlwaysAuthorization() {
    PermissionCenter::current().request(locationPermissionKind, "location-always");
}

void LocationManager::startUpdatingLocation() {
    if (updating_) return;
    updating_ = true;
    // Registration happens even when access is denied, so that updates can begin without another
    // start once the user grants it.
    LocationService::current().startDelivering(*this);
    const AuthorizationStatus status = authorizationStatus();
    if (!locationServicesEnabled() || status == AuthorizationStatus::denied || status == AuthorizationStatus::restricted) {
        std::weak_ptr<bool> alive = alive_;
        // Posted so that the delegate is not called from inside startUpdatingLocation. updating_
        // is tested again because a stop may come before the task runs.
        Environment::current().mainQueue().post([this, alive] {
            if (alive.lock() && *alive.lock() && updating_) fail(LocationService::deniedError);
        });
        return;
    }
    deliverKnownFixSoon();
}

void LocationManager::stopUpdatingLocation() {
    if (!updating_) return;
    updating_ = false;
    LocationService::current().stopDelivering(*this);
}

std::optional<Location> LocationManager::location() const {
    // The service keeps its last fix when access is withdrawn, so the check here is what withholds
    // it.
    if (!mayDeliver()) return std::nullopt;
    return LocationService::current().lastFix();
}

void LocationManager::deliver(const Location& fix) {
    // The service calls every registered receiver whatever its authorization, so the check is made
    // here for each fix.
    if (!updating_ || !mayDeliver()) return;
    if (auto delegate = delegate_.lock()) delegate->locationManagerDidUpdateLocations(*this, {fix});
}

void LocationManager::fail(int code) {
    if (auto delegate = delegate_.lock()) delegate->locationManagerDidFailWithError(*this, locationError(code));
}

void LocationManager::authorizationChanged() {
    // The delegate hears of the change even when no updates run. It may start or stop them in this
    // call, so updating_ is read only afterwards.
    if (auto delegate = delegate_.lock()) delegate->locationManagerDidChangeAuthorizationStatus(*this, authorizationStatus());
    if (!updating_) return;
    const AuthorizationStatus status = authorizationStatus();
    if (status == AuthorizationStatus::denied || status == AuthorizationStatus::restricted) {
        fail(LocationService::deniedError);
    } else if (isAuthorized(status)) {
        // A grant hands over the known fix at once; a return to notDetermined does neither this
        // nor the failure above.
        deliverKnownFixSoon();
    }
}

void LocationManager::deliverKnownFixSoon() {
    std::weak_ptr<bool> alive = alive_;
    Environment::current().mainQueue().post([this, alive] {
        const auto flag = alive.lock();
        if (!flag || !*flag) return;
        // The fix is looked up when the task runs, so it is the newest one then. If updates have
        // stopped meanwhile, deliver drops it.
        if (const auto fix = location()) deliver(*fix);
    });
}

}  // namespace platform
