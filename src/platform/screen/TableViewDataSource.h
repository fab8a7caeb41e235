#pragma once

#include <memory>
#include <string>

#include "platform/screen/IndexPath.h"

namespace platform {

class TableView;
class TableViewCell;

// What a table asks about its rows.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int tableViewNumberOfRowsInSection(TableView& tableView, int section) = 0;
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView,
                                                                          IndexPath indexPath) = 0;
    // The text under a section; none by default.
    virtual std::string tableViewTitleForFooterInSection(TableView&, int) { return {}; }
};

}  // namespace platform
