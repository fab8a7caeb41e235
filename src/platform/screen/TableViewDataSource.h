#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // The titles of the section index at the table's side; empty for no index.
    virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView&) { return {}; }
    // The section that the index title at the position leads to.
    virtual int tableViewSectionForSectionIndexTitleAtIndex(TableView&, const std::string& /*title*/, int index) {
        return index;
    }
    // The text under a section; none by default.
    virtual std::string tableViewTitleForFooterInSection(TableView&, int) { return {}; }
};

}  // namespace platform
