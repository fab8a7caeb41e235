#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/map/MapAnnotation.h"
#include "platform/map/MapAnnotationView.h"
#include "platform/map/MapGeometry.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/net/Error.h"
#include "platform/screen/View.h"

namespace platform {

// A map: annotations with their views, the selection with its callout, the user location
// while it is shown, and the visible rectangle in map points. The delegate is held weakly.
class MapView : public View {
public:
    // The failure of loading the map's tiles.
    static constexpr const char* errorDomain = "MKErrorDomain";
    static constexpr int serverFailureError = 2;

    explicit MapView(Rect frame = {});
    std::string className() const override { return "MapView"; }

    void setDelegate(std::weak_ptr<MapViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // The annotations in the order they were added; the user location comes first while shown.
    std::vector<std::shared_ptr<MapAnnotation>> annotations() const;
    void addAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    void addAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations);
    void removeAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations);
    // The view the delegate gave for the annotation (none for the platform's own look).
    std::shared_ptr<MapAnnotationView> viewForAnnotation(const MapAnnotation& annotation) const;
    // A view of the reuse identifier that no annotation uses now; none when there is none.
    std::shared_ptr<MapAnnotationView> dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier);

    bool showsUserLocation() const { return showsUserLocation_; }
    void setShowsUserLocation(bool shows);
    // The device's position on the map while shown and known (LocationService).
    std::shared_ptr<UserLocationAnnotation> userLocation() const;

    std::vector<std::shared_ptr<MapAnnotation>> selectedAnnotations() const;
    // Selects one annotation (only one is selected at a time) and opens its callout when its
    // view shows one; the delegate hears of a selection the user made.
    void selectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated);
    void deselectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated);
    // The annotation whose callout is open, or none.
    std::shared_ptr<MapAnnotation> calloutAnnotation() const;

    MapRect visibleMapRect() const { return visible_; }
    void setVisibleMapRect(const MapRect& rect, bool animated = false);
    // Shows the rectangle inside the padding, with the view's aspect ratio.
    void setVisibleMapRect(const MapRect& rect, const MapEdgePadding& padding, bool animated);

    // The user's actions: a tap on the pin of the annotation (selects it), on the detail button
    // of the open callout. False when there is nothing to tap.
    bool userTapAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    bool userTapCalloutAccessory();

    // The map's tiles could not be loaded: tells the delegate.
    void failLoadingMap(const Error& error);

private:
    struct Entry {
        std::shared_ptr<MapAnnotation> annotation;
        std::shared_ptr<MapAnnotationView> view;
    };
    void refreshUserLocation();

    std::weak_ptr<MapViewDelegate> delegate_;
    std::vector<Entry> entries_;
    std::vector<std::shared_ptr<MapAnnotationView>> reusable_;
    bool showsUserLocation_ = false;
    std::shared_ptr<UserLocationAnnotation> userLocation_;
    std::shared_ptr<MapAnnotation> selected_;
    bool calloutOpen_ = false;
    MapRect visible_;
};

}  // namespace platform
