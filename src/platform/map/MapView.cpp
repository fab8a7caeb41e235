/*
 * Keeps a map's annotations, selection and visible rectangle, and reports changes of them through
 * didChange. Adding an annotation asks the delegate for its view, and removing it puts that view
 * into a reuse pool, from which the delegate can dequeue it for a later annotation. The user
 * location stays outside the entries and is worked out whenever it is asked for. Taps go through
 * the same selection code as calls from the program, but only taps tell the delegate.
 */
#include "platform/map/MapView.h"

#include <algorithm>

#include "platform/location/LocationManager.h"
#include "platform/location/LocationService.h"

namespace platform {

// The user location object is made once and kept, so its pointer can be compared with a selection.
// The map starts out showing the whole world.
MapView::MapView(Rect frame)
    : View(frame), userLocation_(std::make_shared<UserLocationAnnotation>()), visible_{{0, 0}, {mapWorldSize, mapWorldSize}} {}

std::vector<std::shared_ptr<MapAnnotation>> MapView::annotations() const {
    std::vector<std::shared_ptr<MapAnnotation>> all;
    if (auto user = userLocation()) all.push_back(user);
    for (const auto& entry : entries_) all.push_back(entry.annotation);
    return all;
}

void MapView::addAnnotation(const std::shared_ptr<MapAnnotation>& annotation) {
    // A null or already added annotation is ignored. The search through the entries is needed
    // because viewForAnnotation also gives null for an annotation that was added without a view.
    if (!annotation || viewForAnnotation(*annotation) || std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
            return entry.annotation == annotation;
        })) {
        return;
    }
    entries_.push_back({annotation, nullptr});
    auto delegate = delegate_.lock();
    auto view = delegate ? delegate->mapViewViewForAnnotation(*this, annotation) : nullptr;
    if (view) {
        // The delegate may hand back a view that still sits in the pool. It has to leave the pool,
        // or a later dequeue could give the same view to a second annotation.
        std::erase(reusable_, view);
        view->setAnnotation(annotation);
    }
    entries_.back().view = std::move(view);
    didChange(ViewProperty::content);
}

void MapView::addAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations) {
    for (const auto& annotation : annotations) addAnnotation(annotation);
}

// Annotations that were never added are skipped. A removed view lets go of its annotation before
// it enters the pool, and removing the selected annotation also closes its callout, without a call
// to the delegate.
void MapView::removeAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations) {
    for (const auto& annotation : annotations) {
        const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.annotation == annotation; });
        if (found == entries_.end()) continue;
        if (found->view) {
            found->view->setAnnotation(nullptr);
            reusable_.push_back(found->view);
        }
        if (selected_ == annotation) {
            selected_.reset();
            calloutOpen_ = false;
        }
        entries_.erase(found);
    }
    didChange(ViewProperty::content);
}

// Compares by address, not by content. Null means either that the annotation is unknown or that it
// has no view of its own, so callers that care must check the entries as well.
std::shared_ptr<MapAnnotationView> MapView::viewForAnnotation(const MapAnnotation& annotation) const {
    for (const auto& entry : entries_) {
        if (entry.annotation.get() == &annotation) return entry.view;
    }
    return nullptr;
}

std::shared_ptr<MapAnnotationView> MapView::dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier) {
    const auto found = std::find_if(reusable_.begin(), reusable_.end(), [&](const auto& view) { return view->reuseIdentifier() == identifier; });
    if (found == reusable_.end()) return nullptr;
    // The pointer is copied first because erase invalidates the iterator. From here the map no
    // longer holds the view until it is given back for an annotation.
    auto view = *found;
    reusable_.erase(found);
    return view;
}

void MapView::setShowsUserLocation(bool shows) {
    if (shows == showsUserLocation_) return;
    showsUserLocation_ = shows;
    didChange(ViewProperty::content);
}

// Needs a last fix, authorization and location services switched on, checked afresh on each call.
// The same object is returned with its coordinate updated, so pointers handed out earlier see the
// new position too.
std::shared_ptr<UserLocationAnnotation> MapView::userLocation() const {
    if (!showsUserLocation_) return nullptr;
    const auto& fix = LocationService::current().lastFix();
    if (!fix || !isAuthorized(LocationManager::authorizationStatus()) || !LocationManager::locationServicesEnabled()) return nullptr;
    userLocation_->setCoordinate(fix->coordinate);
    return userLocation_;
}

std::vector<std::shared_ptr<MapAnnotation>> MapView::selectedAnnotations() const {
    if (!selected_) return {};
    return {selected_};
}

void MapView::selectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool /*animated*/) {
    if (!annotation) return;
    const auto view = viewForAnnotation(*annotation);
    // Three ways to be known: having a view, being an entry without one, or being the user
    // location, which is never looked up in the entries.
    const bool known = view || std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.annotation == annotation; }) ||
                       annotation == userLocation_;
    if (!known) return;
    selected_ = annotation;
    // Without a view there is no callout, so selecting such an annotation also closes the one that
    // was open before.
    calloutOpen_ = view && view->canShowCallout();
    didChange(ViewProperty::content);
}

void MapView::deselectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool /*animated*/) {
    if (!annotation || selected_ != annotation) return;
    selected_.reset();
    calloutOpen_ = false;
    didChange(ViewProperty::content);
}

std::shared_ptr<MapAnnotation> MapView::calloutAnnotation() const { return calloutOpen_ ? selected_ : nullptr; }

void MapView::setVisibleMapRect(const MapRect& rect, bool /*animated*/) {
    if (rect.isNull()) return;
    visible_ = rect;
    didChange(ViewProperty::content);
}

void MapView::setVisibleMapRect(const MapRect& rect, const MapEdgePadding& padding, bool animated) {
    // A null rectangle comes back unchanged and is then dropped by the other overload. The frame
    // needs its size before this call, as without room inside the padding the rectangle is stored
    // as given.
    setVisibleMapRect(mapRectThatFits(rect, padding, frame().width(), frame().height()), animated);
}

bool MapView::userTapAnnotation(const std::shared_ptr<MapAnnotation>& annotation) {
    if (!annotation || !receivesTouches()) return false;
    selectAnnotation(annotation, true);
    // selectAnnotation ignores an unknown annotation silently, so the selection is compared to
    // find out whether the tap took effect.
    if (selected_ != annotation) return false;
    auto delegate = delegate_.lock();
    if (!delegate) return true;
    if (auto view = viewForAnnotation(*annotation)) {
        delegate->mapViewDidSelectAnnotationView(*this, *view);
    } else {
        MapAnnotationView platformView("");
        platformView.setAnnotation(annotation);
        delegate->mapViewDidSelectAnnotationView(*this, platformView);
    }
    return true;
}

// Works only on an open callout whose view has the detail button. The result says whether there
// was something to tap, so it is true even when the delegate is gone.
bool MapView::userTapCalloutAccessory() {
    auto annotation = calloutAnnotation();
    if (!annotation || !receivesTouches()) return false;
    auto view = viewForAnnotation(*annotation);
    if (!view || !view->hasDetailDisclosure()) return false;
    if (auto delegate = delegate_.lock()) delegate->mapViewCalloutAccessoryControlTapped(*this, *view);
    return true;
}

void MapView::failLoadingMap(const Error& error) {
    if (auto delegate = delegate_.lock()) delegate->mapViewDidFailLoadingMap(*this, error);
}

}  // namespace platform
