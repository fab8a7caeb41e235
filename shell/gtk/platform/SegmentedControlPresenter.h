#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gtk/platform/OwnedWidget.h"
#include "gtk/platform/ViewPresenter.h"

namespace platform {
class SegmentedControl;
}

namespace platform::gtk {

// A segmented control as linked toggle buttons (libadwaita's "linked" box); a click on a
// segment is the user's tap on it.
class SegmentedControlPresenter final : public ViewPresenter {
public:
    SegmentedControlPresenter();
    GtkWidget* widget() const override { return box_.get(); }
    void update(View& view, PresenterContext& context) override;

private:
    static void toggled(GtkToggleButton* button, gpointer self);
    void rebuild(const std::vector<std::string>& titles);

    OwnedWidget box_;
    std::vector<GtkWidget*> buttons_;
    std::vector<std::string> shownTitles_;
    std::weak_ptr<SegmentedControl> model_;
    PresenterContext* context_ = nullptr;
    bool updating_ = false;
};

}  // namespace platform::gtk
