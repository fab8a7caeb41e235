/*
 * Keeps a row of grouped toggle buttons in step with the segmented control's model. An update
 * rebuilds the row when the titles differ and then sets the active button from the model; a click
 * goes the other way, as a tap sent through the context. The updating flag separates the two
 * directions, since both raise the same signal.
 */
#include "gtk/platform/SegmentedControlPresenter.h"

#include <algorithm>

#include "platform/screen/SegmentedControl.h"

namespace platform::gtk {

SegmentedControlPresenter::SegmentedControlPresenter() : box_(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0)) {
    gtk_widget_add_css_class(box_.get(), "linked");
    gtk_widget_set_halign(box_.get(), GTK_ALIGN_FILL);
}

void SegmentedControlPresenter::rebuild(const std::vector<std::string>& titles) {
    // The box holds the buttons' references, so removal may destroy them and the stored pointers
    // are cleared right after.
    for (GtkWidget* button : buttons_) gtk_box_remove(GTK_BOX(box_.get()), button);
    buttons_.clear();
    GtkToggleButton* group = nullptr;
    for (const auto& title : titles) {
        GtkWidget* button = gtk_toggle_button_new_with_label(title.c_str());
        gtk_widget_set_hexpand(button, TRUE);
        // Joining the previous button's group chains the whole row together, so that activating
        // one button releases the others.
        if (group) gtk_toggle_button_set_group(GTK_TOGGLE_BUTTON(button), group);
        group = GTK_TOGGLE_BUTTON(button);
        g_signal_connect(button, "toggled", G_CALLBACK(&SegmentedControlPresenter::toggled), this);
        gtk_box_append(GTK_BOX(box_.get()), button);
        buttons_.push_back(button);
    }
    shownTitles_ = titles;
}

void SegmentedControlPresenter::toggled(GtkToggleButton* button, gpointer self) {
    auto* presenter = static_cast<SegmentedControlPresenter*>(self);
    // A click raises the signal twice, for the button released and for the one pressed; just the
    // pressed one is a tap.
    if (presenter->updating_ || !gtk_toggle_button_get_active(button)) return;
    auto model = presenter->model_.lock();
    const auto found = std::find(presenter->buttons_.begin(), presenter->buttons_.end(), GTK_WIDGET(button));
    if (!model || !presenter->context_ || found == presenter->buttons_.end()) return;
    const int index = static_cast<int>(found - presenter->buttons_.begin());
    presenter->context_->userAction([model, index] { model->tapSegment(index); });
}

void SegmentedControlPresenter::update(View& view, PresenterContext& context) {
    auto& control = static_cast<SegmentedControl&>(view);
    model_ = std::static_pointer_cast<SegmentedControl>(control.shared_from_this());
    context_ = &context;
    // Setting a button active emits "toggled" at once, and without this flag the model's own
    // selection would come back to it as a tap.
    updating_ = true;
    if (control.titles() != shownTitles_) rebuild(control.titles());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // A selected index that matches no button leaves the whole row inactive.
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(buttons_[i]), static_cast<int>(i) == control.selectedSegmentIndex());
    }
    updating_ = false;
}

}  // namespace platform::gtk
