/*
 * Lists the stored search texts in a table, fades the whole view in and out and passes a tapped
 * text on. The rows come from searchTerms_, a copy that reloadSearchTerms takes from
 * RecentSearches, so a search recorded later appears only after another reload; show makes one
 * before fading in.
 */
#include "pickup/RVNSuggestedSearchTermView.h"

#include "app/LocalizedText.h"
#include "pickup/RecentSearches.h"
#include "platform/screen/TableView.h"
#include "platform/screen/TableViewCell.h"

std::shared_ptr<RVNSuggestedSearchTermView> RVNSuggestedSearchTermView::initWithFrame(platform::Rect frame) {
    if (RecentSearches::terms().empty()) return nullptr;
    return std::make_shared<RVNSuggestedSearchTermView>(frame);
}

void RVNSuggestedSearchTermView::setupView() {
    const platform::Rect bounds = this->bounds();
    tableView_ = std::make_shared<platform::TableView>(platform::Rect{0, 30, bounds.width(), bounds.height()});
    tableView_->setAccessibilityIdentifier("suggestedSearchTerms");
    // shared_from_this needs an instance already owned by a shared_ptr, so this work cannot move
    // into the constructor.
    auto self = std::static_pointer_cast<RVNSuggestedSearchTermView>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    addSubview(tableView_);
    reloadSearchTerms();
}

void RVNSuggestedSearchTermView::reloadSearchTerms() {
    searchTerms_ = RecentSearches::terms();
    // Before setupView there is no table; the terms are still loaded.
    if (tableView_) tableView_->reloadData();
}

void RVNSuggestedSearchTermView::show() {
    reloadSearchTerms();
    // Set outside the animation so that the fade starts from 0, whatever alpha was left before.
    setAlpha(0);
    platform::View::animateWithDuration(fadeDuration, [this] { setAlpha(1); });
}

void RVNSuggestedSearchTermView::hide(std::function<void(bool finished)> completion) {
    setAlpha(1);
    platform::View::animateWithDuration(fadeDuration, [this] { setAlpha(0); }, std::move(completion));
}

int RVNSuggestedSearchTermView::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(searchTerms_.size());
}

std::shared_ptr<platform::TableViewCell> RVNSuggestedSearchTermView::tableViewCellForRowAtIndexPath(platform::TableView&,
                                                                                                   platform::IndexPath indexPath) {
    auto cell = std::make_shared<platform::TableViewCell>("Cell");
    cell->setText(searchTerms_.at(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

std::optional<std::string> RVNSuggestedSearchTermView::tableViewTitleForHeaderInSection(platform::TableView&, int) {
    return localizedString(headerKey);
}

void RVNSuggestedSearchTermView::tableViewDidSelectRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) {
    // Copied, because a handler that calls reloadSearchTerms replaces the vector and would leave a
    // reference dangling.
    const std::string term = searchTerms_.at(static_cast<std::size_t>(indexPath.row));
    if (wordSelected) {
        // Calling a copy lets the handler replace or clear wordSelected without destroying the
        // function that is running.
        auto selected = wordSelected;
        selected(term);
    }
    // Set after the handler returns, and also when there is none.
    isShowSuggestedViewTapped = true;
}
