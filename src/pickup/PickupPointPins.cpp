/*
 * Supplies the pin views of the pickup-point maps and moves the visible region to fit their
 * annotations.
 */
#include "pickup/PickupPointPins.h"

#include "app/AppConfig.h"
#include "platform/map/MapView.h"

namespace PickupPointPins {

std::shared_ptr<platform::MapAnnotationView> viewForAnnotation(platform::MapView& map,
                                                               const std::shared_ptr<platform::MapAnnotation>& annotation) {
    if (std::dynamic_pointer_cast<platform::UserLocationAnnotation>(annotation)) return nullptr;
    auto view = map.dequeueReusableAnnotationViewWithIdentifier(reuseIdentifier);
    // Callout and detail button are set once, on creation; a reused view already has them. The
    // image is set below for both.
    if (!view) {
        view = std::make_shared<platform::MapAnnotationView>(reuseIdentifier);
        view->setCanShowCallout(true);
        view->setHasDetailDisclosure(true);
    }
    view->setImage(platform::Image::named(AppConfig::currentConfig().isVeskoApp() ? sisterBrandPin : mainBrandPin));
    return view;
}

void zoomToAnnotations(platform::MapView& map, double side, double padding) {
    // The null rectangle is the neutral start of the union: the first square replaces it, whereas
    // a zero rectangle would pull the map's origin into view.
    platform::MapRect zoom = platform::MapRect::null();
    for (const auto& annotation : map.annotations()) {
        const platform::MapPoint point = platform::mapPointForCoordinate(annotation->coordinate());
        zoom = platform::mapRectUnion(zoom, {point, {side, side}});
    }
    // Still null means that there were no annotations.
    if (zoom.isNull()) return;
    map.setVisibleMapRect(zoom, {padding, padding, padding, padding}, true);
}

}  // namespace PickupPointPins
