#pragma once

#include <memory>
#include <vector>

#include "platform/screen/TableView.h"
#include "platform/screen/ViewController.h"

namespace platform {

// A screen whose view is a table, with the screen as its data source and delegate. Its rows
// are static cells by default (as a storyboard lays them out); selecting a row whose cell
// names a segue triggers that segue (asking shouldPerformSegueWithIdentifier, with the cell as
// sender). Subclasses may answer the table's questions themselves.
class TableViewController : public ViewController,
                            public TableViewDataSource,
                            public TableViewDelegate {
public:
    using Sections = std::vector<std::vector<std::shared_ptr<TableViewCell>>>;

    explicit TableViewController(TableView::Style style = TableView::Style::plain);
    std::string className() const override { return "TableViewController"; }

    // The table (loads the view; a subclass that makes its own view must still call
    // TableViewController::loadView).
    TableView& tableView();
    void setStaticSections(Sections sections);

    int numberOfSectionsInTableView(TableView& tableView) override;
    int tableViewNumberOfRowsInSection(TableView& tableView, int section) override;
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView,
                                                                  IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath) override;

protected:
    void loadView() override;

private:
    TableView::Style style_;
    std::shared_ptr<TableView> table_;
    Sections sections_;
};

}  // namespace platform
