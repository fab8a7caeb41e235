/*
 * Joins an overlay with the data source and delegate roles of the table inside it, so one object
 * supplies the rows and receives the taps. An instance comes from initWithFrame, gets its table in
 * setupView and is then faded with show and hide.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen/OverlayView.h"
#include "platform/screen/TableViewDataSource.h"
#include "platform/screen/TableViewDelegate.h"

namespace platform {
class TableView;
}

// The recent-searches overlay under the finder's search field: a list of the stored texts with
// a header; a tapped row hands its text to wordSelected.
class RVNSuggestedSearchTermView : public platform::OverlayView,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
public:
    static constexpr const char* headerKey = "MAP_SUGGESTED_SEARCH_LAST_SEARCHES";
    static constexpr double fadeDuration = 0.3;

    // None when no search is stored.
    static std::shared_ptr<RVNSuggestedSearchTermView> initWithFrame(platform::Rect frame);
    // Public so that make_shared can reach it; unlike initWithFrame it does not look for stored
    // terms, and it creates no table.
    explicit RVNSuggestedSearchTermView(platform::Rect frame) : OverlayView(frame) {}
    std::string className() const override { return "RVNSuggestedSearchTermView"; }

    // Call it once the instance is held by a shared_ptr; until then tableView() is null.
    void setupView();
    void reloadSearchTerms();
    void show();
    // The completion goes to the fade-out animation; hide itself only makes the view transparent
    // and does not remove it from its parent.
    void hide(std::function<void(bool finished)> completion);

    std::function<void(const std::string&)> wordSelected;
    std::function<void()> scrollViewBeginDragging;
    // Turns true on the first row tap; no method of this class sets it back.
    bool isShowSuggestedViewTapped = false;
    const std::vector<std::string>& searchTerms() const { return searchTerms_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(platform::TableView& tableView,
                                                                            platform::IndexPath indexPath) override;
    std::optional<std::string> tableViewTitleForHeaderInSection(platform::TableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

private:
    std::shared_ptr<platform::TableView> tableView_;
    // Snapshot from the last reload; the row number is the index, so row 0 is the newest search.
    std::vector<std::string> searchTerms_;
};
