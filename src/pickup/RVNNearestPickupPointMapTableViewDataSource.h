#pragma once

#include "pickup/PickupPointResults.h"
#include "platform/screen/TableViewDataSource.h"

// The finder's list: one section with a row per shown pickup point, the name as title and
// "<caption>: <distance> km" as subtitle (none for a point without a distance).
class RVNNearestPickupPointMapTableViewDataSource : public platform::TableViewDataSource {
public:
    static constexpr const char* distanceTextKey = "PICKUP_POINT_CELL_DISTANCE_TEXT";

    PickupPointAnnotations currentShowingPickupPoints;

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(platform::TableView& tableView,
                                                                            platform::IndexPath indexPath) override;
};
