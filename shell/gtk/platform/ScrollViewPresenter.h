#pragma once

#include <memory>

#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/ViewPresenter.h"

namespace platform {
class ScrollView;
}

namespace platform::gtk {

// A paging scroll view turns a page at the user's horizontal swipe (a drag of the view or of
// anything inside it), as the platform's paging does; the model's offset moves the content.
class ScrollViewPresenter final : public ViewPresenter {
public:
    ScrollViewPresenter();
    ~ScrollViewPresenter() override;
    ScrollViewPresenter(const ScrollViewPresenter&) = delete;
    ScrollViewPresenter& operator=(const ScrollViewPresenter&) = delete;
    GtkWidget* widget() const override { return content_.get(); }
    void update(View& view, PresenterContext& context) override;

private:
    static void dragEnded(GtkGestureDrag* gesture, double dx, double dy, gpointer self);

    OwnedWidget content_;
    std::weak_ptr<ScrollView> model_;
    PresenterContext* context_ = nullptr;
    GtkWidget* watched_ = nullptr;  // the view's widget, which outlives this presenter
    GtkEventController* drag_ = nullptr;
};

}  // namespace platform::gtk
