#pragma once

#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/ViewPresenter.h"

namespace platform::gtk {

// The activity indicator as a GtkSpinner, spinning while the model's does.
class SpinnerPresenter final : public ViewPresenter {
public:
    SpinnerPresenter();
    GtkWidget* widget() const override { return spinner_.get(); }
    void update(View& view, PresenterContext& context) override;

private:
    OwnedWidget spinner_;
};

}  // namespace platform::gtk
