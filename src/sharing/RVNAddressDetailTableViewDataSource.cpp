/*
 * Serves a list of strings as the rows of section 0, building a new cell for each request.
 */
#include "sharing/RVNAddressDetailTableViewDataSource.h"

#include "platform/screen/TableViewCell.h"

std::string RVNAddressDetailTableViewDataSource::valueAtIndexPath(platform::IndexPath indexPath) const {
    // The size is cast to int so that a negative row compares as negative. With two values, rows 0
    // and 1 pass, while -1 and 2 give an empty string.
    if (indexPath.section != 0 || indexPath.row < 0 || indexPath.row >= static_cast<int>(contactValues.size())) return {};
    return contactValues[static_cast<std::size_t>(indexPath.row)];
}

int RVNAddressDetailTableViewDataSource::tableViewNumberOfRowsInSection(platform::TableView&, int section) {
    return section == 0 ? static_cast<int>(contactValues.size()) : 0;
}

std::shared_ptr<platform::TableViewCell> RVNAddressDetailTableViewDataSource::tableViewCellForRowAtIndexPath(
    platform::TableView&, platform::IndexPath indexPath) {
    // Checked here too, so that a bad path gives null instead of a cell with empty text.
    if (indexPath.section != 0 || indexPath.row < 0 || indexPath.row >= static_cast<int>(contactValues.size())) {
        return nullptr;
    }
    auto cell = std::make_shared<platform::TableViewCell>(cellIdentifier);
    cell->setText(valueAtIndexPath(indexPath));
    return cell;
}
