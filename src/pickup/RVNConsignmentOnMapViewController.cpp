/*
 * Shows one pickup point on a map from an identifier and a country code, both of which must be set
 * before the view loads. viewDidLoad sends the lookup, showAnswer turns the reply into a selected
 * pin and keeps its point, and a tap on the pin's callout runs the detail segue. prepareForSegue
 * reads the point back from the map's selection, so the selection and not the stored point decides
 * what the detail screen gets.
 */
#include "pickup/RVNConsignmentOnMapViewController.h"

#include "app/AnalyticsEvents.h"
#include "pickup/KDVPickupPointAnnotation.h"
#include "pickup/PickupPointDetailDestination.h"
#include "pickup/PickupPointPins.h"
#include "pickup/PickupPointResults.h"
#include "pickup/RVNPickupPointAPIClient.h"
#include "platform/map/MapView.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/StoryboardSegue.h"
#include "services/RVNSharedErrorLogger.h"

void RVNConsignmentOnMapViewController::loadView() {
    auto root = std::make_shared<platform::View>(platform::Rect{0, 0, 375, 667});
    root->setAutoresizingMask(platform::View::flexibleWidth | platform::View::flexibleHeight);
    mapView_ = std::make_shared<platform::MapView>(root->bounds());
    mapView_->setAccessibilityIdentifier("mapView");
    mapView_->setShowsUserLocation(true);
    mapView_->setAutoresizingMask(platform::View::flexibleWidth | platform::View::flexibleHeight);
    root->addSubview(mapView_);
    setView(root);
}

void RVNConsignmentOnMapViewController::viewDidLoad() {
    rvn_trackScreenWithKey("CONSIGMENT_ON_MAP_SCREEN");
    if (auto stack = navigationController()) stack->interactivePopGestureRecognizer().setEnabled(false);
    mapView_->setDelegate(std::static_pointer_cast<RVNConsignmentOnMapViewController>(shared_from_this()));
    // An unknown country code ends here: no request goes out and the map stays without a pin.
    const auto country = ServiceCountries::fromCountryCode(countryCodeForPickupPoint_);
    if (!country) return;
    // The reply can come after the screen has gone; a weak pointer lets it be dropped then instead
    // of keeping the screen alive.
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    RVNPickupPointAPIClient::sharedClient().pickupPoint(
        *country, pickupPointID_,
        [weak](const nlohmann::json& answer) {
            if (auto screen = std::static_pointer_cast<RVNConsignmentOnMapViewController>(weak.lock())) screen->showAnswer(answer);
        },
        {});
}

void RVNConsignmentOnMapViewController::showAnswer(const nlohmann::json& answer) {
    // Null covers an empty or unusable answer, and the map is then left as it was.
    auto pin = PickupPointResults::lastFromAnswer(answer);
    if (!pin) return;
    pickupPoint_ = pin->pickupPoint();
    // The pin has to be on the map before it can be selected.
    mapView_->addAnnotation(pin);
    mapView_->selectAnnotation(pin, true);
    PickupPointPins::zoomToAnnotations(*mapView_, pinSide, pinPadding);
}

std::shared_ptr<platform::MapAnnotationView> RVNConsignmentOnMapViewController::mapViewViewForAnnotation(
    platform::MapView& map, const std::shared_ptr<platform::MapAnnotation>& annotation) {
    return PickupPointPins::viewForAnnotation(map, annotation);
}

void RVNConsignmentOnMapViewController::mapViewCalloutAccessoryControlTapped(platform::MapView&, platform::MapAnnotationView&) {
    performSegueWithIdentifier(pickupPointDetailSegue, {});
}

void RVNConsignmentOnMapViewController::prepareForSegue(platform::StoryboardSegue& segue, const std::any&) {
    if (segue.identifier() != pickupPointDetailSegue) return;
    // Stays null when no pickup-point pin is selected, and null is then handed on.
    std::shared_ptr<RVNPickupPoint> point;
    for (const auto& annotation : mapView_->selectedAnnotations()) {
        if (auto pin = std::dynamic_pointer_cast<KDVPickupPointAnnotation>(annotation)) {
            point = pin->pickupPoint();
            break;
        }
    }
    PickupPointDetailDestination::hand(segue.destinationViewController(), point, false);
}

void RVNConsignmentOnMapViewController::mapViewDidFailLoadingMap(platform::MapView&, const platform::Error& error) {
    RVNSharedErrorLogger::sharedLogger().logString(
        {"-[RVNConsignmentOnMapViewController mapViewDidFailLoadingMap:withError:]", error.failureReason});
}
