/*
 * Builds a table that asks this controller for its rows, and serves those rows from the stored
 * sections. A selection comes back through the delegate call, which looks up the cell and triggers
 * the segue it names. The controller must be owned by a shared_ptr before its view loads, because
 * the table gets weak pointers made from that ownership.
 */
#include "platform/screen/TableViewController.h"

namespace platform {

TableViewController::TableViewController(TableView::Style style) : style_(style) {}

void TableViewController::loadView() {
    auto table = std::make_shared<TableView>(Rect{}, style_);
    auto self = std::dynamic_pointer_cast<TableViewController>(weak_from_this().lock());
    table->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    table_ = table;
    setView(std::move(table));
}

TableView& TableViewController::tableView() {
    view();
    return *table_;
}

void TableViewController::setStaticSections(Sections sections) {
    sections_ = std::move(sections);
    // Asking tableView() would load the view, so the reload happens just when it is loaded
    // already; a later load finds the new sections anyway.
    if (isViewLoaded()) tableView().reloadData();
}

int TableViewController::numberOfSectionsInTableView(TableView&) {
    return static_cast<int>(sections_.size());
}

int TableViewController::tableViewNumberOfRowsInSection(TableView&, int section) {
    if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
    return static_cast<int>(sections_[static_cast<std::size_t>(section)].size());
}

std::shared_ptr<TableViewCell> TableViewController::tableViewCellForRowAtIndexPath(
    TableView&, IndexPath indexPath) {
    // A bad section counts 0 rows, so this also guards the section index used below.
    if (indexPath.row < 0 ||
        indexPath.row >= tableViewNumberOfRowsInSection(tableView(), indexPath.section))
        return nullptr;
    return sections_[static_cast<std::size_t>(indexPath.section)]
                    [static_cast<std::size_t>(indexPath.row)];
}

void TableViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
    auto cell = table.cellForRowAtIndexPath(indexPath);
    if (cell && !cell->segueIdentifier().empty())
        triggerSegueWithIdentifier(cell->segueIdentifier(), cell);
}

}  // namespace platform
