#pragma once

#include <memory>

namespace platform {
class MapAnnotation;
class MapAnnotationView;
class MapView;
}  // namespace platform

// How the pickup-point maps show their pins and zoom to them.
namespace PickupPointPins {

inline constexpr const char* reuseIdentifier = "mapViewAnnotation";
inline constexpr const char* mainBrandPin = "trakko_pin_annotation.png";
inline constexpr const char* sisterBrandPin = "vesko_pin_annotation.png";

// The user location keeps the platform's look (none); any other annotation gets a reused or
// new "mapViewAnnotation" view with the brand's pin, a callout and a detail button.
std::shared_ptr<platform::MapAnnotationView> viewForAnnotation(platform::MapView& map, const std::shared_ptr<platform::MapAnnotation>& annotation);
// The union of the squares of that side (map points) whose top-left corners are the
// annotations' map points, the user location included, shown with that padding (points) on
// every side; nothing changes on a map without annotations.
void zoomToAnnotations(platform::MapView& map, double side, double padding);

}  // namespace PickupPointPins
