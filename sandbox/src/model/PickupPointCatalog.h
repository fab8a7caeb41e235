#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/PickupPoint.h"

namespace sandbox {

struct PickupPointMatch {
    const PickupPoint* point;
    double distanceKm;
};

// The pickup points of the data set and the questions the service answers about them.
class PickupPointCatalog {
  public:
    PickupPointCatalog();

    const std::vector<PickupPoint>& all() const { return points_; }
    // The points of one country that match every word of `search` (all when it is blank),
    // nearest first, at most `limit`.
    std::vector<PickupPointMatch> nearest(const std::string& countryCode, double latitude,
                                          double longitude, std::string_view search,
                                          std::size_t limit) const;
    const PickupPoint* find(const std::string& countryCode, int id) const;
    // The points placed around a town, in the data set's order.
    std::vector<const PickupPoint*> inCity(const std::string& city) const;

  private:
    std::vector<PickupPoint> points_;
};

}  // namespace sandbox
