#pragma once

#include <memory>
#include <string>

#include "pickup/RVNPickupPoint.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/screen/ViewController.h"
#include "web/RVNConsignmentViewController+SegueDestinations.h"

namespace platform {
class MapView;
}

// A parcel's pickup point on a map, opened by a parcel page's "map" event: looks the point up
// by identifier in its country's family, pins the answer's last point, selects it and zooms to
// it (and the device); the pin's callout leads to the detail screen without a close button.
class RVNConsignmentOnMapViewController : public platform::ViewController,
                                          public platform::MapViewDelegate,
                                          public RVNPickupPointOnMapDestination {
public:
    static constexpr const char* pickupPointDetailSegue = "pickupPointDetailSegue";
    static constexpr double pinSide = 2500;
    static constexpr double pinPadding = 135;

    std::string className() const override { return "RVNConsignmentOnMapViewController"; }
    void setPickupPointID(const std::string& pickupPointID) override { pickupPointID_ = pickupPointID; }
    void setCountryCodeForPickupPoint(const std::string& countryCode) override { countryCodeForPickupPoint_ = countryCode; }
    const std::shared_ptr<RVNPickupPoint>& pickupPoint() const { return pickupPoint_; }
    const std::shared_ptr<platform::MapView>& mapView() const { return mapView_; }

    void loadView() override;
    void viewDidLoad() override;
    void prepareForSegue(platform::StoryboardSegue& segue, const std::any& sender) override;
    void showAnswer(const nlohmann::json& answer);

    std::shared_ptr<platform::MapAnnotationView> mapViewViewForAnnotation(platform::MapView& map,
                                                                          const std::shared_ptr<platform::MapAnnotation>& annotation) override;
    void mapViewCalloutAccessoryControlTapped(platform::MapView& map, platform::MapAnnotationView& view) override;
    void mapViewDidFailLoadingMap(platform::MapView& map, const platform::Error& error) override;

private:
    std::string pickupPointID_;
    std::string countryCodeForPickupPoint_;
    std::shared_ptr<RVNPickupPoint> pickupPoint_;
    std::shared_ptr<platform::MapView> mapView_;
};
