/*
 * Turns a position or a search word into pins and list rows. Both kinds of query go through
 * withCountry first, which settles the service country, and their callbacks hold the screen
 * weakly. A nearest answer goes to applyNearestAnswer, which only adds pins, while a search answer
 * goes to setCurrentShowingPickupPointsWithDictionary, which replaces them. Both end in showList,
 * which sorts the points and reloads the list.
 */
#include "app/AnalyticsEvents.h"
#include "app/LocalizedText.h"
#include "auth/RVNOAuthToken.h"
#include "pickup/PickupPointPins.h"
#include "pickup/RVNNearestDropPointMapViewController.h"
#include "pickup/RVNPickupPointAPIClient.h"
#include "pickup/RVNSuggestedSearchTermView.h"
#include "pickup/RecentSearches.h"
#include "platform/Environment.h"
#include "platform/location/LocationManager.h"
#include "platform/map/MapView.h"
#include "platform/screen/AlertAction.h"
#include "platform/screen/AlertController.h"
#include "platform/screen/TableView.h"
#include "ui/RVNGlobalActivityIndicator.h"

// The three query flows and how their answers become the shown result set.

namespace {

constexpr const char* queryFailedTitle = "Oops. Greide ikke hente lokasjoner";
constexpr const char* queryFailedMessage = "Sjekk at du har nett-tilgang og prøv igjen.";

// Without a fix the query still goes out, with a default-made coordinate.
platform::LocationCoordinate2D coordinateOf(const std::optional<platform::Location>& location) {
    return location ? location->coordinate : platform::LocationCoordinate2D{};
}

std::vector<std::shared_ptr<platform::MapAnnotation>> asMapAnnotations(const PickupPointAnnotations& annotations) {
    return {annotations.begin(), annotations.end()};
}

}  // namespace

void RVNNearestDropPointMapViewController::updateMapAndListForLocation(const std::optional<platform::Location>& location) {
    // A good fix can arrive before the timer fires; cancelling it here keeps
    // useBestLocationFetchedUntilNow from sending a second query.
    if (bestLocationTimer_) {
        platform::Environment::current().mainQueue().cancel(*bestLocationTimer_);
        bestLocationTimer_.reset();
    }
    runNearestFlow(location, true);
}

void RVNNearestDropPointMapViewController::updateMapAndListOnLocationButton(const std::optional<platform::Location>& location) {
    runNearestFlow(location, false);
}

void RVNNearestDropPointMapViewController::runNearestFlow(const std::optional<platform::Location>& location, bool zoom) {
    // Copied now, so that the query uses this position even if newer fixes arrive while the
    // country is being decided.
    const auto coordinate = coordinateOf(location);
    auto weak = weakSelf();
    withCountry(location, [weak, coordinate, zoom](ServiceCountry country) {
        // Longitude comes first and latitude second, both narrowed to float.
        RVNPickupPointAPIClient::sharedClient().nearest(
            country, static_cast<float>(coordinate.longitude), static_cast<float>(coordinate.latitude),
            [weak, zoom](const nlohmann::json& answer) {
                if (auto screen = weak.lock()) screen->applyNearestAnswer(answer, zoom);
            },
            [weak](const platform::Error&) {
                if (auto screen = weak.lock()) screen->showQueryFailedAlert();
            });
    });
}

void RVNNearestDropPointMapViewController::applyNearestAnswer(const nlohmann::json& answer, bool zoom) {
    PickupPointAnnotations annotations = PickupPointResults::fromAnswer(answer);
    if (!platform::LocationManager::locationServicesEnabled()) {
        // The distances go before sorting, so with location services off every point counts as
        // having none and the stable sort keeps the answer's order.
        for (const auto& annotation : annotations) annotation->pickupPoint()->distanceInKm.reset();
    }
    mapView_->addAnnotations(asMapAnnotations(annotations));
    if (zoom) zoomMapToSeeJustPinsOnMap();
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    showList(annotations);
}

void RVNNearestDropPointMapViewController::showQueryFailedAlert() {
    showAlert(queryFailedTitle, queryFailedMessage, "Ok");
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
}

void RVNNearestDropPointMapViewController::searchForSearchWord(const std::string& text) {
    RecentSearches::record(text);
    rvn_trackMapEventWithAction("USER_SEARCHED", text);
    startIndicator();
    const auto coordinate = coordinateOf(lastUpdatedUserLocation_);
    auto weak = weakSelf();
    withCountry(lastUpdatedUserLocation_, [weak, text, coordinate](ServiceCountry country) {
        RVNPickupPointAPIClient::sharedClient().search(
            country, text, coordinate,
            [weak](const nlohmann::json& answer) {
                auto screen = weak.lock();
                if (!screen) return;
                screen->setCurrentShowingPickupPointsWithDictionary(answer);
                RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
            },
            [](const platform::Error&) { RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated(); });
    });
}

void RVNNearestDropPointMapViewController::setCurrentShowingPickupPointsWithDictionary(const nlohmann::json& answer) {
    const PickupPointAnnotations annotations = PickupPointResults::fromAnswer(answer);
    std::vector<std::shared_ptr<platform::MapAnnotation>> shown;
    // The device's own dot is also among the annotations and has to stay. The rest is gathered
    // first and removed after the loop, so the list is not changed while it is being walked.
    for (const auto& annotation : mapView_->annotations()) {
        if (!std::dynamic_pointer_cast<platform::UserLocationAnnotation>(annotation)) shown.push_back(annotation);
    }
    mapView_->removeAnnotations(shown);
    mapView_->addAnnotations(asMapAnnotations(annotations));
    zoomMapToSeeJustPinsOnMap();
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    const bool overlayTapped = suggestedSearchTermView_ && suggestedSearchTermView_->isShowSuggestedViewTapped;
    // An empty set is reported only when one of the two flags marks a search by the user.
    // didTapShowLocationButton also passes an empty object through here to clear the screen, and
    // with both flags false that brings no alert.
    if (annotations.empty() && (isSearchButtonTapped_ || overlayTapped)) {
        showAlert(localizedString("NO_PICKUP_POINTS_FOUND_TITLE"), localizedString("NO_PICKUP_POINTS_FOUND_MESSAGE"), "OK");
    }
    // The flags count for one answer, empty or not, so a later clearing of the screen does not
    // inherit them.
    isSearchButtonTapped_ = false;
    if (suggestedSearchTermView_) suggestedSearchTermView_->isShowSuggestedViewTapped = false;
    showList(annotations);
}

void RVNNearestDropPointMapViewController::showList(const PickupPointAnnotations& annotations) {
    // Row numbers index this sorted vector, and prepareForSegue looks the chosen point up by them,
    // so the vector and the table's rows have to change together.
    mapDataSource_->currentShowingPickupPoints = PickupPointResults::sortedByDistance(annotations);
    tableView_->reloadData();
}

void RVNNearestDropPointMapViewController::zoomMapToSeeJustPinsOnMap() {
    PickupPointPins::zoomToAnnotations(*mapView_, pinSide, pinPadding);
}

void RVNNearestDropPointMapViewController::showAlert(const std::string& title, const std::string& message, const std::string& button) {
    auto alert = platform::AlertController::alertControllerWithTitle(title, message, platform::AlertController::Style::alert);
    alert->addAction(platform::AlertAction::actionWithTitle(button, platform::AlertAction::Style::defaultStyle, nullptr));
    presentViewController(alert, true);
}

// A presented finder is dismissed first, and the log-out notification is posted from the
// completion.
void RVNNearestDropPointMapViewController::loggedOut() {
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    // A finder that is the root of its tab has nothing to dismiss; the log-out follows at once.
    if (!dismissViewControllerAnimated(true, [] { RVNOAuthToken::postInvalidRefreshTokenNotification(); })) {
        RVNOAuthToken::postInvalidRefreshTokenNotification();
    }
}
