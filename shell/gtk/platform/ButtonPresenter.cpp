#include "gtk/platform/ButtonPresenter.h"

#include "gtk/platform/ImageSource.h"
#include "platform/screen/Button.h"

namespace platform::gtk {

ButtonPresenter::ButtonPresenter() : button_(gtk_button_new()) {
    gtk_widget_add_css_class(button_.get(), "flat");
    gtk_widget_add_css_class(button_.get(), "trakko-button");
    g_signal_connect(button_.get(), "clicked", G_CALLBACK(&ButtonPresenter::clicked), this);
}

void ButtonPresenter::clicked(GtkButton*, gpointer self) {
    auto* presenter = static_cast<ButtonPresenter*>(self);
    auto button = presenter->model_.lock();
    if (!button || presenter->context_ == nullptr) return;
    presenter->context_->userAction([button] { button->tap(); });
}

void ButtonPresenter::update(View& view, PresenterContext& context) {
    auto& button = static_cast<Button&>(view);
    model_ = std::static_pointer_cast<Button>(button.shared_from_this());
    context_ = &context;
    const Image image = button.image(button.state()).empty() ? button.backgroundImage(button.state())
                                                             : button.image(button.state());
    const std::string title = button.title(button.state());
    const std::string signature = title + '\x1f' + image.name + '\x1f' + (button.isEnabled() ? "1" : "0");
    gtk_widget_set_sensitive(button_.get(), button.isEnabled());
    if (signature == shown_) return;
    shown_ = signature;
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    gtk_widget_set_halign(box, GTK_ALIGN_CENTER);
    if (GtkWidget* picture = context.images().widgetFor(image, 20)) gtk_box_append(GTK_BOX(box), picture);
    if (!title.empty()) gtk_box_append(GTK_BOX(box), gtk_label_new(title.c_str()));
    gtk_button_set_child(GTK_BUTTON(button_.get()), box);
    gtk_accessible_update_property(GTK_ACCESSIBLE(button_.get()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   (button.accessibilityLabel().empty() ? title : button.accessibilityLabel()).c_str(), -1);
}

}  // namespace platform::gtk
