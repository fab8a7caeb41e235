/*
 * Handles what the user does on the finder: picking a pin or row, switching between list and map,
 * and typing a search. Map and list lead to the same detail segue, and prepareForSegue takes the
 * point from whichever of them isShowingMapview_ says is visible. The search field's events show
 * or hide the overlay of suggested terms, and both the search button and a chosen term end in
 * searchForSearchWord. The overlay is made on first need, then attached and detached as it is
 * shown and hidden.
 */
#include "app/AnalyticsEvents.h"
#include "pickup/PickupPointDetailDestination.h"
#include "pickup/PickupPointPins.h"
#include "pickup/RVNNearestDropPointMapViewController.h"
#include "pickup/RVNSuggestedSearchTermView.h"
#include "platform/map/MapView.h"
#include "platform/screen/Button.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/SearchBar.h"
#include "platform/screen/SegmentedControl.h"
#include "platform/screen/StoryboardSegue.h"
#include "platform/screen/TableView.h"
#include "platform/screen/TextInput.h"

// The map, the list, the list/map switch and the search field.

namespace {

// Selected annotations of other types, such as the device's own dot, are passed over; null means
// no pin is selected.
std::shared_ptr<KDVPickupPointAnnotation> firstSelectedPin(const platform::MapView& map) {
    for (const auto& annotation : map.selectedAnnotations()) {
        if (auto pin = std::dynamic_pointer_cast<KDVPickupPointAnnotation>(annotation)) return pin;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<platform::MapAnnotationView> RVNNearestDropPointMapViewController::mapViewViewForAnnotation(
    platform::MapView& map, const std::shared_ptr<platform::MapAnnotation>& annotation) {
    return PickupPointPins::viewForAnnotation(map, annotation);
}

void RVNNearestDropPointMapViewController::mapViewDidSelectAnnotationView(platform::MapView&, platform::MapAnnotationView& view) {
    auto pin = std::dynamic_pointer_cast<KDVPickupPointAnnotation>(view.annotation());
    if (pin) rvn_trackMapEventWithAction("SHOW_MAP_POPUP", pin->pickupPoint()->name.value_or(""));
}

void RVNNearestDropPointMapViewController::mapViewCalloutAccessoryControlTapped(platform::MapView& map, platform::MapAnnotationView&) {
    auto pin = firstSelectedPin(map);
    rvn_trackMapEventWithAction("SHOW_MAP_DETAIL", pin ? pin->title() : "");
    performSegueWithIdentifier(pickupPointDetailSegue, {});
}

void RVNNearestDropPointMapViewController::tableViewDidSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    performSegueWithIdentifier(pickupPointDetailSegue, {});
}

void RVNNearestDropPointMapViewController::prepareForSegue(platform::StoryboardSegue& segue, const std::any&) {
    if (segue.identifier() != pickupPointDetailSegue) return;
    std::shared_ptr<RVNPickupPoint> point;
    if (isShowingMapview_) {
        if (auto pin = firstSelectedPin(*mapView_)) point = pin->pickupPoint();
    } else if (const auto row = tableView_->indexPathForSelectedRow()) {
        const auto& shown = mapDataSource_->currentShowingPickupPoints;
        // Checked because the list may have been replaced since the row was selected. The sign is
        // tested before the cast, which would turn -1 into a huge index; with 3 points, row 3
        // leaves the point null.
        if (row->row >= 0 && static_cast<std::size_t>(row->row) < shown.size()) point = shown[static_cast<std::size_t>(row->row)]->pickupPoint();
    }
    PickupPointDetailDestination::hand(segue.destinationViewController(), point, true);
}

void RVNNearestDropPointMapViewController::segmentedControlValueChanged(platform::SegmentedControl& control) {
    hideSuggestedSearchTermView();
    // Segment 0 is the list and 1 the map. The toggle button's title names the view it leads to,
    // so it reads "Liste" while the map shows.
    isShowingMapview_ = control.selectedSegmentIndex() == 1;
    if (isShowingMapview_) {
        rvn_trackMapEventWithAction("SHOW_LIST_VIEW", "");
        toggleButton_->setTitle("Liste");
        mapView_->setHidden(false);
        tableView_->reloadData();
        tableView_->setHidden(true);
    } else {
        rvn_trackMapEventWithAction("SHOW_MAP_VIEW", "");
        toggleButton_->setTitle("Kart");
        mapView_->setHidden(true);
        tableView_->setHidden(false);
    }
}

bool RVNNearestDropPointMapViewController::searchBarShouldBeginEditing(platform::SearchBar& searchBar) {
    if (searchBar.text().empty()) showSuggestedSearchTermView();
    searchBar.setShowsCancelButton(true, true);
    return true;
}

void RVNNearestDropPointMapViewController::searchBarTextDidChange(platform::SearchBar&, const std::string& text) {
    if (text.empty()) {
        showSuggestedSearchTermView();
    } else {
        hideSuggestedSearchTermView();
    }
}

// Only the search input is undone; the pins and rows of the last answer stay.
void RVNNearestDropPointMapViewController::searchBarCancelButtonClicked(platform::SearchBar& searchBar) {
    hideSuggestedSearchTermView();
    platform::endEditing(*view());
    searchBar.setShowsCancelButton(false, true);
    searchBar.setText("");
}

void RVNNearestDropPointMapViewController::searchBarSearchButtonClicked(platform::SearchBar& searchBar) {
    hideSuggestedSearchTermView();
    platform::endEditing(*view());
    searchForSearchWord(searchBar.text());
    // Makes an empty answer raise an alert; setCurrentShowingPickupPointsWithDictionary clears it
    // again, so it is set anew for each search.
    isSearchButtonTapped_ = true;
}

void RVNNearestDropPointMapViewController::searchBarClicked() {
    if (auto stack = navigationController()) stack->popViewControllerAnimated(true);
    searchBar_->becomeFirstResponder();
}

void RVNNearestDropPointMapViewController::showSuggestedSearchTermView() {
    if (!suggestedSearchTermView_) {
        const platform::Rect bounds = view()->bounds();
        // Leaves the top 44 points free: bounds of 375 x 667 give a frame 623 high starting at y
        // 44.
        suggestedSearchTermView_ = RVNSuggestedSearchTermView::initWithFrame({0, 44, bounds.width(), bounds.height() - 44});
        if (!suggestedSearchTermView_) return;
        suggestedSearchTermView_->setupView();
    }
    // While a fade-out is still running the overlay has its superview and only needs showing
    // again.
    if (!suggestedSearchTermView_->superview()) view()->addSubview(suggestedSearchTermView_);
    suggestedSearchTermView_->show();
    // The screen holds the overlay and the overlay holds these handlers, so a strong capture would
    // be a cycle that keeps both alive.
    auto weak = weakSelf();
    suggestedSearchTermView_->wordSelected = [weak](const std::string& word) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->searchBar_->setText(word);
        screen->hideSuggestedSearchTermView();
        screen->searchForSearchWord(word);
        platform::endEditing(*screen->view());
    };
    suggestedSearchTermView_->scrollViewBeginDragging = [weak] {
        if (auto screen = weak.lock()) platform::endEditing(*screen->view());
    };
}

void RVNNearestDropPointMapViewController::hideSuggestedSearchTermView() {
    // The copy captured below keeps the overlay alive until its hide animation has ended.
    auto overlay = suggestedSearchTermView_;
    if (!overlay || !overlay->superview()) return;
    overlay->hide([overlay](bool) {
        // Shown again meanwhile: it stays.
        if (overlay->alpha() <= 0) overlay->removeFromSuperview();
    });
}
