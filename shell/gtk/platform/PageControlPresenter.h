#pragma once

#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/ViewPresenter.h"

namespace platform::gtk {

// A page indicator as a row of dots in the carousel indicator's style: the current page's dot
// in the foreground colour, the others faded. Its accessible label tells the page.
class PageControlPresenter final : public ViewPresenter {
public:
    PageControlPresenter();
    GtkWidget* widget() const override { return dots_.get(); }
    void update(View& view, PresenterContext& context) override;

private:
    OwnedWidget dots_;
    int pages_ = -1;
    int current_ = -1;
};

}  // namespace platform::gtk
