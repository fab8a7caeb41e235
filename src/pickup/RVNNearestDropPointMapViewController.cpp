/*
 * Builds the finder's view tree in code, wires its controls and starts the first location attempt.
 * loadView makes the root and calls buildViews for the header, map, list and location button;
 * viewDidLoad then connects the controls to their handlers, sets the starting state and ends with
 * startFetchinglocation. Control callbacks capture the screen weakly, so they do nothing once it
 * has gone. The list is what shows at first, with the map hidden beneath it in the same place.
 */
#include "pickup/RVNNearestDropPointMapViewController.h"

#include "app/AnalyticsEvents.h"
#include "app/AnalyticsKeys.h"
#include "app/AppTintColor.h"
#include "app/AppEvents.h"
#include "app/BuildSettings.h"
#include "app/LocalizedText.h"
#include "pickup/RVNSuggestedSearchTermView.h"
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/Screen.h"
#include "platform/geocoding/Geocoder.h"
#include "platform/map/MapView.h"
#include "platform/screen/Button.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/SearchBar.h"
#include "platform/screen/SegmentedControl.h"
#include "platform/screen/TableView.h"
#include "ui/RVNGlobalActivityIndicator.h"

namespace {

// Search bar from 20 to 64, switch row from 68 to 100, and 8 points below.
constexpr double headerHeight = 108;
constexpr double locationButtonSize = 44;

}  // namespace

RVNNearestDropPointMapViewController::RVNNearestDropPointMapViewController() = default;

RVNNearestDropPointMapViewController::~RVNNearestDropPointMapViewController() {
    // The handle is dropped once the timer has fired or been cancelled, so a set one is still
    // pending. The environment may already be gone when a screen is destroyed at shutdown, hence
    // the test before it is used.
    if (bestLocationTimer_ && platform::Environment::exists()) platform::Environment::current().mainQueue().cancel(*bestLocationTimer_);
}

std::weak_ptr<RVNNearestDropPointMapViewController> RVNNearestDropPointMapViewController::weakSelf() {
    // Needs the screen to be owned by a shared_ptr, as the scene factory makes it, so it cannot be
    // called from the constructor or destructor.
    return std::static_pointer_cast<RVNNearestDropPointMapViewController>(shared_from_this());
}

void RVNNearestDropPointMapViewController::loadView() {
    const auto bounds = platform::Environment::current().mainScreen() ? platform::Environment::current().mainScreen()->bounds()
                                                                      : platform::Screen::Size{375, 667};
    auto root = std::make_shared<platform::View>(platform::Rect{0, 0, bounds.width, bounds.height});
    root->setAutoresizingMask(platform::View::flexibleWidth | platform::View::flexibleHeight);
    // buildViews reads the bounds of view(), so the root has to be set first.
    setView(root);
    buildViews();
}

void RVNNearestDropPointMapViewController::buildViews() {
    const platform::Rect bounds = view()->bounds();
    const double width = bounds.width();
    headerView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, headerHeight});
    headerView_->setTag(1);
    headerView_->setAutoresizingMask(platform::View::flexibleWidth);
    searchBar_ = std::make_shared<platform::SearchBar>(platform::Rect{0, 20, width, 44});
    searchBar_->setAccessibilityIdentifier("searchBar");
    searchBar_->setSearchIcon(platform::Image::named("search-icon"));
    searchBar_->setAutoresizingMask(platform::View::flexibleWidth);
    // At a width of 375 the switch spans 10 to 275 and the toggle button 285 to 365; when the
    // width changes, the switch stretches and the button keeps its distance from the right edge.
    segmentedControl_ = std::make_shared<platform::SegmentedControl>(platform::Rect{10, 68, width - 110, 32});
    segmentedControl_->setAccessibilityIdentifier("segmentedControl");
    segmentedControl_->setAutoresizingMask(platform::View::flexibleWidth);
    toggleButton_ = std::make_shared<platform::Button>(platform::Rect{width - 90, 68, 80, 32});
    toggleButton_->setAccessibilityIdentifier("toggleButton");
    toggleButton_->setAutoresizingMask(platform::View::flexibleLeftMargin);
    headerView_->addSubview(searchBar_);
    headerView_->addSubview(segmentedControl_);
    headerView_->addSubview(toggleButton_);

    containerView_ = std::make_shared<platform::View>(platform::Rect{0, headerHeight, width, bounds.height() - headerHeight});
    containerView_->setAutoresizingMask(platform::View::flexibleWidth | platform::View::flexibleHeight);
    // In the container's own coordinates, hence the origin at 0. Map and list share this frame, so
    // switching between them is only a matter of hiding.
    const platform::Rect inner{0, 0, width, bounds.height() - headerHeight};
    mapView_ = std::make_shared<platform::MapView>(inner);
    mapView_->setAccessibilityIdentifier("mapView");
    mapView_->setShowsUserLocation(true);
    mapView_->setAutoresizingMask(platform::View::flexibleWidth | platform::View::flexibleHeight);
    tableView_ = std::make_shared<platform::TableView>(inner);
    tableView_->setAccessibilityIdentifier("tableView");
    tableView_->setAutoresizingMask(platform::View::flexibleWidth | platform::View::flexibleHeight);
    // Sits 12 points in from the bottom right corner: a container of 375 x 559 puts it at 319,
    // 503.
    locationButton_ = std::make_shared<platform::Button>(
        platform::Rect{width - locationButtonSize - 12, inner.height() - locationButtonSize - 12, locationButtonSize, locationButtonSize});
    locationButton_->setAccessibilityIdentifier("locationButton");
    locationButton_->setImage(platform::Image::named("location-icon"));
    locationButton_->setAccessibilityLabel(localizedString("PICKUP_POINT_LOCATION_BUTTON_TEXT"));
    locationButton_->setAutoresizingMask(platform::View::flexibleLeftMargin | platform::View::flexibleTopMargin);
    // Later subviews lie on top, so the button stays reachable over both map and list.
    containerView_->addSubview(mapView_);
    containerView_->addSubview(tableView_);
    containerView_->addSubview(locationButton_);
    view()->addSubview(containerView_);
    view()->addSubview(headerView_);
}

void RVNNearestDropPointMapViewController::viewDidLoad() {
    auto self = std::static_pointer_cast<RVNNearestDropPointMapViewController>(shared_from_this());
    auto weak = weakSelf();
    headerView_->setBackgroundColor(appTintColor());
    searchBar_->setPlaceholder(placeholderText());
    searchBar_->setDelegate(self);
    rvn_trackScreenWithKey(AnalyticsKeys::nearestMapDropPointScreen);
    if (auto stack = navigationController()) stack->interactivePopGestureRecognizer().setEnabled(false);
    segmentedControl_->setTitles({localizedString("PICKUP_POINT_SEGMENT_LIST_VIEW_TEXT"), localizedString("PICKUP_POINT_SEGMENT_MAP_VIEW_TEXT")});
    segmentedControl_->setSelectedSegmentIndex(0);
    // Added after the first selection, so setting that cannot run the handler.
    segmentedControl_->addValueChangedAction([weak](platform::SegmentedControl& control) {
        if (auto screen = weak.lock()) screen->segmentedControlValueChanged(control);
    });
    toggleButton_->setTitle("Kart");
    toggleButton_->addAction([weak](platform::Button&) {
        auto screen = weak.lock();
        // Going through the segmented control keeps both controls on one path,
        // segmentedControlValueChanged, and in step with each other.
        if (screen) screen->segmentedControl_->tapSegment(screen->isShowingMapview_ ? 0 : 1);
    });
    locationButton_->addAction([weak](platform::Button&) {
        if (auto screen = weak.lock()) screen->didTapShowLocationButton();
    });
    mapView_->setDelegate(self);
    mapView_->setHidden(true);
    searchBarTapSubscription_ = platform::Environment::current().notificationCenter().subscribe(
        AppEvents::searchBarTapFromQuickActionNotification, [weak](const platform::Notification&) {
            if (auto screen = weak.lock()) screen->searchBarClicked();
        });
    startIndicator();
    // showList writes into this object, so it has to exist before an answer can arrive.
    mapDataSource_ = std::make_shared<RVNNearestPickupPointMapTableViewDataSource>();
    tableView_->setDataSource(mapDataSource_);
    tableView_->setDelegate(self);
    didFindQueryForNearestPickupPoints_ = false;
    isShowingMapview_ = false;
    isSearchButtonTapped_ = false;
    geocoder_ = std::make_unique<platform::Geocoder>(BuildSettings::required(BuildSettings::reverseGeocodingURL));
    // Last, because a fix leads on to withCountry, which uses the geocoder, and to the flags set
    // above.
    startFetchinglocation();
}

void RVNNearestDropPointMapViewController::viewWillAppear(bool) {
    // Repeated at each appearance, as another screen of the stack may have brought the bar back.
    if (auto stack = navigationController()) stack->setNavigationBarHidden(true, true);
}

std::string RVNNearestDropPointMapViewController::placeholderText() const {
    auto& environment = platform::Environment::current();
    if (environment.device().userInterfaceIdiom() == platform::UserInterfaceIdiom::pad) return localizedString("SEARCHBAR_PLACEHOLDER_IPAD_TEXT");
    // Heights are compared exactly: 667 and 736 have their own texts, and anything else, such as
    // the 0 of a missing screen, falls to the general one.
    const double height = environment.mainScreen() ? environment.mainScreen()->bounds().height : 0;
    if (height == 667) return localizedString("SEARCHBAR_PLACEHOLDER_IPHONE6_TEXT");
    if (height == 736) return localizedString("SEARCHBAR_PLACEHOLDER_IPHONE6PLUS_TEXT");
    return localizedString("SEARCHBAR_PLACEHOLDER_TEXT");
}

void RVNNearestDropPointMapViewController::startIndicator() {
    auto stack = navigationController();
    // Covers the whole stack when there is one. The loader is shared, so the flows can stop it
    // without knowing which view it was started in.
    RVNGlobalActivityIndicator::sharedLoader().startLoadingInView(stack ? stack->view() : view(), 0, false);
}

void RVNNearestDropPointMapViewController::doneButtonTapped() { dismissViewControllerAnimated(true); }
