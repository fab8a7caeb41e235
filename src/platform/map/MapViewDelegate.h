#pragma once

#include <memory>

namespace platform {

class MapAnnotation;
class MapAnnotationView;
class MapView;
struct Error;

// What a map asks and tells its owner, on the main thread.
class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    // The view for an annotation; none keeps the platform's own look (a plain pin, the blue
    // dot of the user location).
    virtual std::shared_ptr<MapAnnotationView> mapViewViewForAnnotation(MapView&, const std::shared_ptr<MapAnnotation>&) {
        return nullptr;
    }
    virtual void mapViewDidSelectAnnotationView(MapView&, MapAnnotationView&) {}
    // The detail button of the open callout.
    virtual void mapViewCalloutAccessoryControlTapped(MapView&, MapAnnotationView&) {}
    virtual void mapViewDidFailLoadingMap(MapView&, const Error&) {}
};

}  // namespace platform
