/*
 * Answers what rows a table has by passing the questions to the data source, and keeps the
 * selected row. The checks build on one another: cellForRowAtIndexPath and selectRow use
 * containsRow, which uses numberOfRowsInSection, which tests the section against numberOfSections.
 * A bad index therefore ends here as 0, false or an empty result.
 */
#include "platform/screen/TableView.h"

namespace platform {

TableView::TableView(Rect frame, Style style) : ScrollView(frame), style_(style) {}

int TableView::numberOfSections() {
    auto dataSource = dataSource_.lock();
    return dataSource ? dataSource->numberOfSectionsInTableView(*this) : 0;
}

int TableView::numberOfRowsInSection(int section) {
    auto dataSource = dataSource_.lock();
    if (!dataSource || section < 0 || section >= numberOfSections()) return 0;
    return dataSource->tableViewNumberOfRowsInSection(*this, section);
}

// The row count is 0 for a section out of range, so this one comparison covers the section as
// well.
bool TableView::containsRow(IndexPath indexPath) {
    return indexPath.row >= 0 && indexPath.row < numberOfRowsInSection(indexPath.section);
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath indexPath) {
    auto dataSource = dataSource_.lock();
    if (!dataSource || !containsRow(indexPath)) return nullptr;
    return dataSource->tableViewCellForRowAtIndexPath(*this, indexPath);
}

std::optional<std::string> TableView::titleForHeaderInSection(int section) {
    auto dataSource = dataSource_.lock();
    if (!dataSource || section < 0 || section >= numberOfSections()) return std::nullopt;
    return dataSource->tableViewTitleForHeaderInSection(*this, section);
}

std::string TableView::titleForFooterInSection(int section) {
    auto dataSource = dataSource_.lock();
    if (!dataSource || section < 0 || section >= numberOfSections()) return {};
    return dataSource->tableViewTitleForFooterInSection(*this, section);
}

void TableView::reloadData() {
    // The selection goes without a call to the delegate.
    selected_.reset();
    ++reloadCount_;
    didChange(ViewProperty::content);
}

bool TableView::selectRow(IndexPath indexPath) {
    if (!containsRow(indexPath)) return false;
    // Stored before the delegate is called, so a delegate that deselects the row from its callback
    // finds it selected and clears it.
    selected_ = indexPath;
    didChange(ViewProperty::content);
    if (auto delegate = delegate_.lock())
        delegate->tableViewDidSelectRowAtIndexPath(*this, indexPath);
    return true;
}

void TableView::deselectRowAtIndexPath(IndexPath indexPath) {
    if (selected_ != indexPath) return;
    selected_.reset();
    didChange(ViewProperty::content);
}

}  // namespace platform
