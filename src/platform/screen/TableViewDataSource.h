#pragma once

#include <memory>
#include <optional>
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
    // The section's header text; none for a section without a header.
    virtual std::optional<std::string> tableViewTitleForHeaderInSection(TableView&, int /*section*/) {
        return std::nullopt;
    }
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView,
                                                                          IndexPath indexPath) = 0;
    // The text under a section; none by default.
    virtual std::string tableViewTitleForFooterInSection(TableView&, int) { return {}; }
};

}  // namespace platform
