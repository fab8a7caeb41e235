/*
 * Finds a position for the nearest-point query and settles the attempt in one of two ways: by a
 * fresh, accurate enough fix, or by a timer. locationManagerDidUpdateLocations stores fixes and
 * stops at the first good one; useBestLocationFetchedUntilNow and useBestLocation fall back to the
 * stored fix, which may be absent. They share didFindQueryForNearestPickupPoints_, which marks the
 * attempt as settled. withCountry then decides the country before a query runs.
 */
#include <cmath>

#include "pickup/RVNNearestDropPointMapViewController.h"
#include "pickup/RVNServiceCountryDecision.h"
#include "platform/Environment.h"
#include "platform/geocoding/Geocoder.h"
#include "platform/location/LocationService.h"
#include "platform/net/Error.h"
#include "platform/screen/SegmentedControl.h"
#include "ui/RVNGlobalActivityIndicator.h"
#include "app/LocalizedText.h"

// The location attempt: updates until a fix of 750 m or better, or the best fix after 5 s.

void RVNNearestDropPointMapViewController::startFetchinglocation() {
    if (!locationManager_) {
        locationManager_ = std::make_unique<platform::LocationManager>();
        locationManager_->setDistanceFilter(platform::LocationManager::distanceFilterNone);
        locationManager_->setDesiredAccuracy(platform::LocationManager::desiredAccuracyBest);
        locationManager_->setDelegate(weakSelf());
    }
    locationManager_->requestWhenInUseAuthorization();
    locationManager_->requestAlwaysAuthorization();
    auto weak = weakSelf();
    // Set before updates start, so a good fix has a timer to cancel however soon it comes.
    bestLocationTimer_ = platform::Environment::current().mainQueue().postAfter(bestLocationDelay, [weak] {
        if (auto screen = weak.lock()) screen->useBestLocationFetchedUntilNow();
    });
    locationManager_->startUpdatingLocation();
}

void RVNNearestDropPointMapViewController::locationManagerDidUpdateLocations(platform::LocationManager& manager,
                                                                           const std::vector<platform::Location>& locations) {
    const auto current = manager.location();
    if (!current) return;
    const double now = platform::Environment::current().clock().now();
    // An old cached fix is skipped and leaves the stored one alone; the absolute value also
    // rejects timestamps too far in the future.
    if (std::fabs(now - current->timestamp) > maximumFixAge) return;
    // Fresh fixes replace one another whatever their accuracy, so the fallback uses the latest.
    if (!locations.empty()) lastUpdatedUserLocation_ = current;
    // With the limit at 750 m, a radius of 400 m settles the attempt, while 1200 m is only
    // remembered. The flag keeps fixes that still arrive afterwards from starting another query.
    if (current->horizontalAccuracy <= goodAccuracy && !didFindQueryForNearestPickupPoints_) {
        manager.stopUpdatingLocation();
        didFindQueryForNearestPickupPoints_ = true;
        if (!locations.empty()) lastUpdatedUserLocation_ = current;
        updateMapAndListForLocation(current);
    }
}

void RVNNearestDropPointMapViewController::locationManagerDidFailWithError(platform::LocationManager& manager, const platform::Error& error) {
    manager.stopUpdatingLocation();
    if (error.code == platform::LocationService::deniedError || error.code == platform::LocationService::networkError) {
        showAlert(localizedString("PICKUPPOINT_LOCATION_ERROR_TITLE"), localizedString("PICKUPPOINT_LOCATION_ERROR_TEXT"), "Ok");
    }
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
}

void RVNNearestDropPointMapViewController::useBestLocationFetchedUntilNow() {
    // The timer has fired, so its handle is dropped and updateMapAndListForLocation has nothing to
    // cancel.
    bestLocationTimer_.reset();
    if (locationManager_) locationManager_->stopUpdatingLocation();
    didFindQueryForNearestPickupPoints_ = true;
    updateMapAndListForLocation(lastUpdatedUserLocation_);
}

void RVNNearestDropPointMapViewController::didTapShowLocationButton() {
    if (locationManager_) locationManager_->stopUpdatingLocation();
    startIndicator();
    // An object without a point array gives no annotations, which empties map and list.
    setCurrentShowingPickupPointsWithDictionary(nlohmann::json::object());
    didFindQueryForNearestPickupPoints_ = false;
    // Segment 0 is the list; with the map showing, no updates are started and the stored fix
    // serves.
    if (segmentedControl_->selectedSegmentIndex() == 0 && locationManager_) locationManager_->startUpdatingLocation();
    auto weak = weakSelf();
    platform::Environment::current().mainQueue().postAfter(bestLocationDelay, [weak] {
        if (auto screen = weak.lock()) screen->useBestLocation();
    });
}

void RVNNearestDropPointMapViewController::useBestLocation() {
    if (locationManager_) locationManager_->stopUpdatingLocation();
    didFindQueryForNearestPickupPoints_ = true;
    updateMapAndListOnLocationButton(lastUpdatedUserLocation_);
}

void RVNNearestDropPointMapViewController::withCountry(const std::optional<platform::Location>& position,
                                                       std::function<void(ServiceCountry)> query) {
    auto weak = weakSelf();
    RVNServiceCountryDecision::decide(
        *geocoder_, position,
        [weak, query = std::move(query)](std::optional<ServiceCountry> country) {
            // The check keeps no hold on the screen, so the queries lock their own weak pointer
            // again in their callbacks.
            if (weak.lock() && country) query(*country);
        },
        [weak] {
            if (auto screen = weak.lock()) screen->loggedOut();
        });
}
