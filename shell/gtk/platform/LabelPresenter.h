#pragma once

#include <string>

#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/ViewPresenter.h"

namespace platform::gtk {

// A label as a GtkLabel: its text, size, colour, alignment and number of lines.
class LabelPresenter final : public ViewPresenter {
public:
    LabelPresenter();
    GtkWidget* widget() const override { return label_.get(); }
    void update(View& view, PresenterContext& context) override;

private:
    OwnedWidget label_;
    std::string shown_;
};

}  // namespace platform::gtk
