#pragma once

#include "platform/screen/View.h"

namespace platform {

// The row of dots that tells which page of several shows.
class PageControl : public View {
public:
    using View::View;
    std::string className() const override { return "PageControl"; }

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages);
    // Kept between 0 and the last page.
    int currentPage() const { return current_; }
    void setCurrentPage(int page);

private:
    int pages_ = 0;
    int current_ = 0;
};

}  // namespace platform
