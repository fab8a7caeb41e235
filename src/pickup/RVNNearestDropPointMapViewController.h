/*
 * Joins device location, a map, a table and a search field in one controller that implements the
 * delegate interfaces of all four, so their callbacks meet in one object and share its state. A
 * position travels as an optional, since the device may have none. A service country has to be
 * settled before a query can run, and the answer comes back as parsed JSON. The points on show are
 * kept in a separate data source rather than in the controller. The location manager and the
 * geocoder belong to the controller alone, while the views and the data source are shared so that
 * accessors can hand them out.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "pickup/PickupPointResults.h"
#include "pickup/RVNNearestPickupPointMapTableViewDataSource.h"
#include "pickup/ServiceCountry.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/location/LocationManager.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/screen/SearchBarDelegate.h"
#include "platform/screen/TableViewDelegate.h"
#include "platform/screen/ViewController.h"

namespace platform {
class Button;
class Geocoder;
class MapView;
class SearchBar;
class SegmentedControl;
class TableView;
}  // namespace platform

class RVNSuggestedSearchTermView;

// The pickup-point finder: locates the device, decides the service country and shows the
// nearest pickup points as pins and as a list; searches by text; the location button starts
// over. Opens the detail screen through "pickupPointDetailSegue".
class RVNNearestDropPointMapViewController : public platform::ViewController,
                                             public platform::LocationManagerDelegate,
                                             public platform::MapViewDelegate,
                                             public platform::SearchBarDelegate,
                                             public platform::TableViewDelegate {
public:
    static constexpr const char* pickupPointDetailSegue = "pickupPointDetailSegue";
    static constexpr double bestLocationDelay = 5.0;
    static constexpr double maximumFixAge = 15.0;
    static constexpr double goodAccuracy = 750.0;
    static constexpr double pinSide = 100.1;
    static constexpr double pinPadding = 25.0;

    RVNNearestDropPointMapViewController();
    // Declared here but defined elsewhere because Geocoder is only forward-declared in this
    // header. The unique_ptr that holds it needs the complete type wherever it is destroyed, so
    // defaulting the destructor in the class body would not compile for includers.
    ~RVNNearestDropPointMapViewController() override;
    std::string className() const override { return "RVNNearestDropPointMapViewController"; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The sender arrives as std::any, so it can be read back only by a cast to the exact type that
    // was stored; a pointer cast gives null on a mismatch, a value cast throws.
    void prepareForSegue(platform::StoryboardSegue& segue, const std::any& sender) override;

    // The location attempt.
    void startFetchinglocation();
    void useBestLocationFetchedUntilNow();
    void locationManagerDidUpdateLocations(platform::LocationManager& manager, const std::vector<platform::Location>& locations) override;
    void locationManagerDidFailWithError(platform::LocationManager& manager, const platform::Error& error) override;
    // The flows.
    void updateMapAndListForLocation(const std::optional<platform::Location>& location);
    void updateMapAndListOnLocationButton(const std::optional<platform::Location>& location);
    void didTapShowLocationButton();
    void useBestLocation();
    void searchForSearchWord(const std::string& text);
    // The client hands answers over as parsed and unchecked, so the argument may lack members or
    // hold values of another kind.
    void setCurrentShowingPickupPointsWithDictionary(const nlohmann::json& answer);

    // The map, the list and the search field.
    std::shared_ptr<platform::MapAnnotationView> mapViewViewForAnnotation(platform::MapView& map,
                                                                          const std::shared_ptr<platform::MapAnnotation>& annotation) override;
    void mapViewDidSelectAnnotationView(platform::MapView& map, platform::MapAnnotationView& view) override;
    void mapViewCalloutAccessoryControlTapped(platform::MapView& map, platform::MapAnnotationView& view) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void segmentedControlValueChanged(platform::SegmentedControl& control);
    void zoomMapToSeeJustPinsOnMap();
    bool searchBarShouldBeginEditing(platform::SearchBar& searchBar) override;
    void searchBarTextDidChange(platform::SearchBar& searchBar, const std::string& text) override;
    void searchBarCancelButtonClicked(platform::SearchBar& searchBar) override;
    void searchBarSearchButtonClicked(platform::SearchBar& searchBar) override;
    void searchBarClicked();
    void doneButtonTapped();
    void showSuggestedSearchTermView();

    // State, for the views and tests.
    const std::optional<platform::Location>& lastUpdatedUserLocation() const { return lastUpdatedUserLocation_; }
    bool didFindQueryForNearestPickupPoints() const { return didFindQueryForNearestPickupPoints_; }
    bool isShowingMapview() const { return isShowingMapview_; }
    // The pointer is const but the data source behind it is not: its list is a public member, and
    // replacing it changes the row count the table is told from then on.
    const std::shared_ptr<RVNNearestPickupPointMapTableViewDataSource>& mapDataSource() const { return mapDataSource_; }
    const std::shared_ptr<platform::MapView>& mapView() const { return mapView_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::SearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<platform::SegmentedControl>& segmentedControl() const { return segmentedControl_; }
    const std::shared_ptr<platform::Button>& toggleButton() const { return toggleButton_; }
    const std::shared_ptr<platform::Button>& locationButton() const { return locationButton_; }
    const std::shared_ptr<RVNSuggestedSearchTermView>& suggestedSearchTermView() const { return suggestedSearchTermView_; }

private:
    // For callbacks that may outlive the screen. A weak reference does not keep the controller
    // alive, so each user must lock it and stop when the result is null.
    std::weak_ptr<RVNNearestDropPointMapViewController> weakSelf();
    void buildViews();
    void startIndicator();
    // Decides the country for the position and hands it to the query, or ends the flow.
    void withCountry(const std::optional<platform::Location>& position, std::function<void(ServiceCountry)> query);
    // Location and zoom are separate inputs: the flow can be entered without a position, and the
    // zoom flag has a counterpart in applyNearestAnswer(), which takes the answer in place of the
    // position.
    void runNearestFlow(const std::optional<platform::Location>& location, bool zoom);
    void applyNearestAnswer(const nlohmann::json& answer, bool zoom);
    void showQueryFailedAlert();
    void showAlert(const std::string& title, const std::string& message, const std::string& button);
    void showList(const PickupPointAnnotations& annotations);
    void loggedOut();
    void hideSuggestedSearchTermView();
    std::string placeholderText() const;

    // Members are destroyed in reverse order of declaration: the views go first, then the
    // subscription, and the geocoder and this manager last.
    std::unique_ptr<platform::LocationManager> locationManager_;
    std::unique_ptr<platform::Geocoder> geocoder_;
    std::optional<platform::Location> lastUpdatedUserLocation_;
    // This flag and the two after it start false, so a new screen counts as having found nothing
    // and as not showing the map until code sets them.
    bool didFindQueryForNearestPickupPoints_ = false;
    bool isShowingMapview_ = false;
    bool isSearchButtonTapped_ = false;
    std::shared_ptr<RVNNearestPickupPointMapTableViewDataSource> mapDataSource_;
    std::shared_ptr<RVNSuggestedSearchTermView> suggestedSearchTermView_;
    // Empty while no task identifier is held. Test it before use, because reading an empty
    // optional through the dereference operator is undefined.
    std::optional<platform::MainQueue::TaskId> bestLocationTimer_;
    // Held by value, so its lifetime ends with the controller's.
    platform::NotificationCenter::Subscription searchBarTapSubscription_;

    std::shared_ptr<platform::View> headerView_;
    // The views from here on are shared pointers without an initial value here, so their accessors
    // give null until a view has been assigned.
    std::shared_ptr<platform::SearchBar> searchBar_;
    std::shared_ptr<platform::SegmentedControl> segmentedControl_;
    std::shared_ptr<platform::Button> toggleButton_;
    std::shared_ptr<platform::Button> locationButton_;
    std::shared_ptr<platform::View> containerView_;
    std::shared_ptr<platform::MapView> mapView_;
    std::shared_ptr<platform::TableView> tableView_;
};
