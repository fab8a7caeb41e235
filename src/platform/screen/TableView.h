#pragma once

#include <memory>
#include <optional>

#include "platform/screen/IndexPath.h"
#include "platform/screen/ScrollView.h"
#include "platform/screen/TableViewCell.h"
#include "platform/screen/TableViewDataSource.h"
#include "platform/screen/TableViewDelegate.h"

namespace platform {

// A list of rows in sections, asked of a data source; the user's taps go to a delegate.
// Both are held weakly.
class TableView : public ScrollView {
public:
    enum class Style { plain, grouped };

    explicit TableView(Rect frame = {}, Style style = Style::plain);
    std::string className() const override { return "TableView"; }

    Style style() const { return style_; }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
        dataSource_ = std::move(dataSource);
    }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Questions to the data source (0 rows and no cell without one).
    int numberOfSections();
    int numberOfRowsInSection(int section);
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath);
    std::optional<std::string> titleForHeaderInSection(int section);
    bool containsRow(IndexPath indexPath);
    std::string titleForFooterInSection(int section);

    // Forgets the selection and tells the renderer that every row may have changed.
    void reloadData();
    std::size_t reloadCount() const { return reloadCount_; }

    // A user's tap on a row: selects it and tells the delegate. False (and nothing happens)
    // for a row the data source does not have.
    bool selectRow(IndexPath indexPath);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void deselectRowAtIndexPath(IndexPath indexPath);

private:
    Style style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    std::optional<IndexPath> selected_;
    std::size_t reloadCount_ = 0;
};

}  // namespace platform
