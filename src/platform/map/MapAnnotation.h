#pragma once

#include <string>

#include "platform/location/Location.h"

namespace platform {

// Something shown at a position on a map, with a title for its callout. Subclasses carry
// what they stand for.
class MapAnnotation {
public:
    virtual ~MapAnnotation() = default;
    virtual LocationCoordinate2D coordinate() const = 0;
    virtual std::string title() const { return {}; }
};

// The device's own position on a map that shows it.
class UserLocationAnnotation : public MapAnnotation {
public:
    LocationCoordinate2D coordinate() const override { return coordinate_; }
    std::string title() const override { return "My Location"; }
    void setCoordinate(LocationCoordinate2D coordinate) { coordinate_ = coordinate; }

private:
    LocationCoordinate2D coordinate_;
};

}  // namespace platform
