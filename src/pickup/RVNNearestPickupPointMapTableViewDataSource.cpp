/*
 * Turns the finder's current list of annotations into table rows, reading the list afresh on each
 * call, so row numbers are positions in that list.
 */
#include "pickup/RVNNearestPickupPointMapTableViewDataSource.h"

#include "app/LocalizedText.h"
#include "platform/screen/TableViewCell.h"

int RVNNearestPickupPointMapTableViewDataSource::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(currentShowingPickupPoints.size());
}

std::shared_ptr<platform::TableViewCell> RVNNearestPickupPointMapTableViewDataSource::tableViewCellForRowAtIndexPath(
    platform::TableView&, platform::IndexPath indexPath) {
    // The sign is tested first because a negative row would become a huge number in the cast. A
    // row past the end gives null instead of a cell.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= currentShowingPickupPoints.size()) return nullptr;
    const auto& point = *currentShowingPickupPoints[static_cast<std::size_t>(indexPath.row)]->pickupPoint();
    auto cell = std::make_shared<platform::TableViewCell>("cell");
    cell->setStyle(platform::TableViewCell::Style::subtitle);
    cell->setAccessory(platform::TableViewCell::Accessory::disclosureIndicator);
    cell->setText(point.name.value_or(""));
    // A distance that is not a number counts as none here too.
    if (const auto distance = point.distanceText()) cell->setDetailText(localizedString(distanceTextKey) + ": " + *distance + " km");
    return cell;
}
