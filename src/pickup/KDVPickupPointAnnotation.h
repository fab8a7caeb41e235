#pragma once

#include <memory>

#include "pickup/RVNPickupPoint.h"
#include "platform/map/MapAnnotation.h"

// A pickup point on a map: its coordinate, the record (held strongly) and its name as title.
class KDVPickupPointAnnotation : public platform::MapAnnotation {
public:
    explicit KDVPickupPointAnnotation(std::shared_ptr<RVNPickupPoint> pickupPoint);

    platform::LocationCoordinate2D coordinate() const override { return coordinate_; }
    std::string title() const override { return title_; }
    const std::shared_ptr<RVNPickupPoint>& pickupPoint() const { return pickupPoint_; }

private:
    platform::LocationCoordinate2D coordinate_;
    std::shared_ptr<RVNPickupPoint> pickupPoint_;
    std::string title_;
};
