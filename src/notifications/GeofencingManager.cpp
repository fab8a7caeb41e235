/*
 * Keeps the monitored regions and the archive in step with the service's list, and turns an
 * entered region into a local notification. An update passes the device, brand and authorization
 * checks, sets up the location manager and then requests the list, whose arrival replaces the old
 * set. Authorization changes and region entries come back through the listener. An entry is looked
 * up in the archive by identifier, so a region without an archived record leads to no request and
 * no notification. The stored status decides whether the user may still be asked.
 */
#include "notifications/GeofencingManager.h"

#include "app/AnalyticsEvents.h"
#include "app/AnalyticsKeys.h"
#include "app/AppConfig.h"
#include "app/LocalizedText.h"
#include "app/SettingsStore.h"
#include "auth/RVNOAuthToken.h"
#include "auth/RVNOAuthTokenStore.h"
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/UserDefaults.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/location/LocationManager.h"
#include "platform/location/RegionMonitor.h"
#include "platform/screen/CallbackAlertView.h"
#include "services/DebugLog.h"
#include "services/RVNTrakkoAPIClient.h"

namespace {

using platform::BackgroundFetchResult;

// Calls the completion at most once; the platform expects exactly one call.
GeofencingManager::FetchCompletion once(GeofencingManager::FetchCompletion completion) {
    // An empty completion stays empty rather than being wrapped, so callers test the result before
    // calling it.
    if (!completion) return {};
    // Copies of a std::function copy their captures, so the pending completion sits behind a
    // shared pointer: once one copy has fired, all the others find it spent.
    auto pending = std::make_shared<GeofencingManager::FetchCompletion>(std::move(completion));
    return [pending](BackgroundFetchResult result) {
        if (!*pending) return;
        // Moved out and cleared before the call, so a completion that calls back into the wrapper
        // finds nothing left to run.
        auto call = std::move(*pending);
        *pending = nullptr;
        call(result);
    };
}

platform::CircularRegion regionOf(const GeofencingPackage& package) {
    return {package.latitude(), package.longitude(), package.radius(), package.locationId()};
}

// An absent value reads as 0, and a number other than 1 or 2 also counts as Unknown: a stored 3
// gives Unknown, not an enum value without a name.
GeofencingManager::GeofencingStatus storedStatus() {
    const auto value = SettingsStore::defaults().integer(SettingsKeys::geofencingStatus).value_or(0);
    return value == 1 ? GeofencingManager::GeofencingStatus::ExplicitlyNotAllowed
                      : value == 2 ? GeofencingManager::GeofencingStatus::Allowed
                                   : GeofencingManager::GeofencingStatus::Unknown;
}

}  // namespace

// The location manager's and the region monitor's delegate: hands the calls the manager acts on
// to it and logs the others.
class GeofencingManager::LocationListener final : public platform::LocationManagerDelegate,
                                                  public platform::RegionMonitorDelegate {
public:
    explicit LocationListener(GeofencingManager& manager) : manager_(manager) {}

    void locationManagerDidChangeAuthorizationStatus(platform::LocationManager&, platform::AuthorizationStatus status) override {
        manager_.locationManagerDidChangeAuthorizationStatus(status);
    }
    void locationManagerDidUpdateLocations(platform::LocationManager&, const std::vector<platform::Location>&) override {}
    void locationManagerDidFailWithError(platform::LocationManager&, const platform::Error& error) override {
        RVN_DLOG("locationManager didFailWithError %ld", error.code);
    }
    void didEnterRegion(const platform::CircularRegion& region) override {
        manager_.locationManagerDidEnterRegion(region.identifier);
    }
    void didExitRegion(const platform::CircularRegion& region) override {
        RVN_DLOG("didExitRegion %@", region.identifier);
    }
    void didDetermineStateForRegion(RegionState state, const platform::CircularRegion& region) override {
        RVN_DLOG("didDetermineState %d forRegion %@", static_cast<int>(state), region.identifier);
    }
    void monitoringDidFailForRegion(const platform::CircularRegion& region, const platform::Error& error) override {
        RVN_DLOG("monitoringDidFailForRegion %@ %@", region.identifier, error.description);
    }

private:
    GeofencingManager& manager_;
};

GeofencingManager::GeofencingManager() = default;

GeofencingManager::~GeofencingManager() = default;

GeofencingManager& GeofencingManager::sharedManager() {
    return platform::Environment::current().shared<GeofencingManager>([] { return std::make_unique<GeofencingManager>(); });
}

const char* GeofencingManager::geofencingUserDefaultsKey() { return SettingsKeys::geofencingStatus; }

// True while the user has not refused and the platform grants less than permanent access without
// having denied it. With nothing stored and authorizedWhenInUse it is true; with authorizedAlways
// it is false, and with a stored ExplicitlyNotAllowed it is false whatever the platform says.
bool GeofencingManager::askingIsNeeded() const {
    const Status status = platform::LocationManager::authorizationStatus();
    return storedStatus() != GeofencingStatus::ExplicitlyNotAllowed &&
           (status == Status::notDetermined || status == Status::authorizedWhenInUse);
}

void GeofencingManager::checkForUpdatesOnGeofencingPackages(FetchCompletion completion) {
    RVN_DLOG("%s", __func__);
    FetchCompletion done = once(std::move(completion));
    // Captures done by reference, which is fine only because finish runs before this method
    // returns. The request callbacks below can run later and so hold their own copies.
    auto finish = [&done](BackgroundFetchResult result) {
        if (done) done(result);
    };
    platform::Environment& environment = platform::Environment::current();
    if (environment.device().userInterfaceIdiom() == platform::UserInterfaceIdiom::pad) return finish(BackgroundFetchResult::noData);
    if (AppConfig::currentConfig().isVeskoApp()) return finish(BackgroundFetchResult::noData);
    if (platform::LocationManager::authorizationStatus() == Status::denied) return finish(BackgroundFetchResult::noData);
    // Asking does not hold up the update: the list is requested below whatever the user answers,
    // and replaceMonitoredRegions looks at the authorization again when the list arrives.
    if (RVNOAuthTokenStore::oAuthToken() && RVNOAuthTokenStore::isUserLoggedIn() && askingIsNeeded() && delegate_.lock()) askDelegate();
    createLocationManager();

    // Expires when the manager is destroyed, since alive_ is its only lasting owner. Callbacks
    // that capture this must test it before they touch a member.
    std::weak_ptr<int> alive = alive_;
    RVNTrakkoAPIClient::sharedClient().getGeofencingPackagesWithSuccess(
        [this, alive, done](const std::vector<GeofencingPackage>& packages) {
            if (!alive.lock()) return;
            replaceMonitoredRegions(packages);
            if (done) done(BackgroundFetchResult::newData);
        },
        [done] {
            if (done) done(BackgroundFetchResult::failed);
        });
}

void GeofencingManager::createLocationManager() {
    // Makes repeated calls harmless. Each update and each granted answer comes through here, and
    // the first location manager and listener are kept.
    if (locationManager_) return;
    listener_ = std::make_shared<LocationListener>(*this);
    locationManager_ = std::make_unique<platform::LocationManager>();
    locationManager_->setDelegate(listener_);
    platform::RegionMonitor::current().setDelegate(listener_);
}

void GeofencingManager::replaceMonitoredRegions(const std::vector<GeofencingPackage>& packages) {
    // The old set goes before the new list is looked at, so an empty list ends with no regions and
    // an empty archive.
    stopMonitoringAndDeleteAllStoredPackages();
    if (packages.empty()) return;
    if (askingIsNeeded()) {
        if (delegate_.lock()) askDelegate();
        return;
    }
    monitor(packages);
}

// Regions beyond the platform's limit are refused; only the records whose region is monitored
// are archived, so that archive and regions keep describing the same set.
void GeofencingManager::monitor(const std::vector<GeofencingPackage>& packages) {
    platform::RegionMonitor& regions = platform::RegionMonitor::current();
    std::vector<GeofencingPackage> monitored;
    for (const GeofencingPackage& package : packages) {
        regions.startMonitoringForRegion(regionOf(package));
        // Starting gives no result here, so the monitor is asked right afterwards whether it took
        // the region. If it refuses the third of three packages, two are archived.
        if (regions.isMonitoring(package.locationId())) monitored.push_back(package);
    }
    // Saves even when nothing was accepted, which empties the archive instead of leaving records
    // without a region.
    GeofencingPackage::persistentSave(monitored);
}

void GeofencingManager::stopMonitoringAndDeleteAllStoredPackages() {
    RVN_DLOG("%s", __func__);
    platform::RegionMonitor& regions = platform::RegionMonitor::current();
    // value_or returns the vector by value, so the loop keeps it alive although the optional it
    // came from is a temporary.
    for (const GeofencingPackage& package : GeofencingPackage::allStoredGeofencingPackages().value_or(std::vector<GeofencingPackage>{})) {
        regions.stopMonitoringForRegion(regionOf(package));
    }
    // The second pass catches regions that have no archived record, for instance when the archive
    // could not be read and the first pass had nothing to go through.
    for (const platform::CircularRegion& region : regions.monitoredRegions()) regions.stopMonitoringForRegion(region);
    GeofencingPackage::persistentSave({});
}

// The answer may come later, so the callback holds the weak token next to this. A yes leads on to
// the platform's own request; a no is stored and makes askingIsNeeded false from then on.
void GeofencingManager::askDelegate() {
    auto delegate = delegate_.lock();
    if (!delegate) return;
    std::weak_ptr<int> alive = alive_;
    delegate->geofencingManagerRequiresAuthorization(this, [this, alive](bool allowed) {
        if (allowed) {
            // Only this branch needs the manager. The refusal below goes through a static method,
            // so it is stored even when the manager is gone.
            if (!alive.lock()) return;
            // Must come before the next line, which dereferences locationManager_.
            createLocationManager();
            locationManager_->requestAlwaysAuthorization();
        } else {
            storeStatus(GeofencingStatus::ExplicitlyNotAllowed);
        }
    });
}

void GeofencingManager::storeStatus(GeofencingStatus status) {
    // The enum's numbers are what is stored, and storedStatus compares against 1 and 2, so
    // renumbering the enum would change the meaning of settings already saved.
    SettingsStore::setInteger(SettingsKeys::geofencingStatus, static_cast<int>(status));
}

// Acts on two outcomes and only logs the rest. A denial stores the refusal, so the delegate is not
// asked again until authorizedAlways overwrites it with Allowed.
void GeofencingManager::locationManagerDidChangeAuthorizationStatus(Status status) {
    RVN_DLOG("%s %d", __func__, static_cast<int>(status));
    if (status == Status::denied) {
        rvn_trackGeofencingEventWithAction(AnalyticsKeys::geofencingNotAllowed, "");
        storeStatus(GeofencingStatus::ExplicitlyNotAllowed);
    } else if (status == Status::authorizedAlways) {
        rvn_trackGeofencingEventWithAction(AnalyticsKeys::geofencingAllowed, "");
        // Read into a local first, because monitor replaces the archive with the records whose
        // regions were accepted.
        const auto archived = GeofencingPackage::allStoredGeofencingPackages().value_or(std::vector<GeofencingPackage>{});
        monitor(archived);
        storeStatus(GeofencingStatus::Allowed);
        showWifiTipOnce();
    }
}

void GeofencingManager::showWifiTipOnce() {
    // The presence of a date is the flag; its value is not looked at.
    if (SettingsStore::defaults().date(SettingsKeys::hasShownTipsAlert)) return;
    platform::Environment::current().mainQueue().post([] {
        platform::CallbackAlertView::show(localizedString(wifiTipTitleKey), localizedString(wifiTipMessageKey),
                                          wifiTipButton, {}, {});
    });
    // Stored as soon as the alert is queued, not when it is dismissed, so a second authorization
    // change does not queue another.
    SettingsStore::setDate(SettingsKeys::hasShownTipsAlert, platform::Environment::current().clock().date());
}

void GeofencingManager::locationManagerDidEnterRegion(const std::string& identifier) {
    RVN_DLOG("%s %@", __func__, identifier);
    const auto package = GeofencingPackage::geofencingPackageWithLocationId(identifier);
    if (!package) return;
    // The entry alone shows nothing: the notification is scheduled only if the service calls back
    // with a message. The callback captures nothing, so it does not depend on the manager still
    // existing.
    RVNTrakkoAPIClient::sharedClient().validateShowingFencingNotificationWithGeofencingPackage(
        *package, [](const std::string& message) {
            platform::LocalNotification notification;
            notification.alertBody = message;
            notification.fireDate = platform::Environment::current().clock().now();
            notification.soundName = reminderSound;
            platform::LocalNotifications::current().scheduleLocalNotification(notification);
        });
}
