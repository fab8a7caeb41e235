#pragma once

#include <string>
#include <vector>

#include "platform/screen/TableViewDataSource.h"

// The values of the detail screen's table: one section, one row per value.
class RVNAddressDetailTableViewDataSource : public platform::TableViewDataSource {
public:
    static constexpr const char* cellIdentifier = "cell";

    std::vector<std::string> contactValues;

    // The value of the row; empty outside the rows.
    std::string valueAtIndexPath(platform::IndexPath indexPath) const;

    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(platform::TableView&,
                                                                            platform::IndexPath indexPath) override;
};
