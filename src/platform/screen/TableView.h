#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    enum class RowAnimation { none, fade, middle, automatic };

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
    std::vector<std::string> sectionIndexTitles();
    std::optional<double> heightForHeaderInSection(int section);

    // The view above the first section (none by default); the table draws it with its rows.
    const std::shared_ptr<View>& tableHeaderView() const { return headerView_; }
    void setTableHeaderView(std::shared_ptr<View> view);

    // The data source has gained rows at these positions: the renderer shows them with the
    // animation. The selection stays.
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
    std::size_t insertCount() const { return insertCount_; }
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
    std::size_t insertCount_ = 0;
    std::shared_ptr<View> headerView_;
};

}  // namespace platform
