/*
 * Keeps the page count and the current page consistent and reports changes as content changes.
 */
#include "platform/screen/PageControl.h"

#include <algorithm>

namespace platform {

void PageControl::setNumberOfPages(int pages) {
    pages_ = std::max(0, pages);
    // With current_ at 4, a cut to 3 pages gives 2; with 0 pages the upper bound stays 0, not -1.
    current_ = std::clamp(current_, 0, std::max(0, pages_ - 1));
    didChange(ViewProperty::content);
}

void PageControl::setCurrentPage(int page) {
    page = std::clamp(page, 0, std::max(0, pages_ - 1));
    if (page == current_) return;
    current_ = page;
    didChange(ViewProperty::content);
}

}  // namespace platform
