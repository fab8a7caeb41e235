/*
 * Keeps one GtkButton in step with a model button. update stores the model and the context for
 * later clicks, turns the look into CSS and joins it with title, image name and enabled state into
 * a signature. Only when that differs from the last one shown are the style, the classes and the
 * child widgets set again. A click before the first update, or after the model is gone, does
 * nothing.
 */
#include "gtk/platform/ButtonPresenter.h"

#include <algorithm>

#include "gtk/platform/ImageSource.h"
#include "gtk/platform/WidgetColors.h"
#include "platform/screen/Button.h"

namespace platform::gtk {
namespace {

// The half point allows for rounding: at a height of 44 a radius of 21.75 is enough, since 43.5 >=
// 43.5.
bool isCapsule(const Button& button) { return button.cornerRadius() * 2 >= button.frame().height() - 0.5; }

// A capsule's title grows with its height: 16 px on a 44-point button.
int capsuleFontSize(const Button& button) {
    // Adding 0.5 before the cast rounds to the nearest pixel: height 50 gives 18.18 and so 18.
    // Height 30 gives 11, raised to 14, and height 66 gives 24, lowered to 22.
    const int size = static_cast<int>(button.frame().height() * 16 / 44 + 0.5);
    return std::clamp(size, 14, 22);
}

void setClass(GtkWidget* widget, const char* name, bool on) {
    if (on) gtk_widget_add_css_class(widget, name);
    else gtk_widget_remove_css_class(widget, name);
}

}  // namespace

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
    const Image image = button.image(button.state());
    const Image background = button.backgroundImage(button.state());
    const std::string title = button.title(button.state());
    const std::string look = lookOf(button, background, context);
    // The separator keeps the parts distinct: title "ab" with image "c" must not equal title "a"
    // with image "bc".
    const std::string signature = title + '\x1f' + image.name + '\x1f' + (button.isEnabled() ? "1" : "0") + '\x1f' + look;
    gtk_widget_set_sensitive(button_.get(), button.isEnabled());
    if (signature == shown_) return;
    shown_ = signature;
    WidgetColors::setDeclarations(button_.get(), look);
    // A background colour with alpha 0 counts as no fill.
    const bool filled = !background.empty() || (view.backgroundColor() && view.backgroundColor()->alpha > 0);
    setClass(button_.get(), "trakko-filled-button", filled);
    setClass(button_.get(), "trakko-capsule", isCapsule(button));
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
    gtk_widget_set_halign(box, GTK_ALIGN_CENTER);
    if (GtkWidget* picture = context.images().widgetFor(image, 20)) gtk_box_append(GTK_BOX(box), picture);
    if (!title.empty()) gtk_box_append(GTK_BOX(box), gtk_label_new(title.c_str()));
    // The new box replaces the previous one whole, so old pictures and labels need no removal of
    // their own.
    gtk_button_set_child(GTK_BUTTON(button_.get()), box);
    gtk_accessible_update_property(GTK_ACCESSIBLE(button_.get()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   (button.accessibilityLabel().empty() ? title : button.accessibilityLabel()).c_str(), -1);
}

// The model's look as CSS: the background image stretched over the face, the corner radius
// (a capsule when it is half the height, its title sized to it), the title colour. A title
// colour that does not read on the button's opaque fill (white on a light green) gives way to
// black or white, whichever reads.
std::string ButtonPresenter::lookOf(const Button& button, const Image& background, PresenterContext& context) {
    std::string look;
    if (const auto file = context.images().fileFor(background.name); !file.empty())
        look += "background-image: url(\"file://" + file.string() + "\"); background-size: 100% 100%; ";
    // The radius is cut to whole pixels, so 21.75 becomes 21px.
    if (button.cornerRadius() > 0) look += "border-radius: " + std::to_string(static_cast<int>(button.cornerRadius())) + "px; ";
    if (isCapsule(button)) look += "font-size: " + std::to_string(capsuleFontSize(button)) + "px; ";
    if (auto color = button.titleColor(button.state())) {
        const auto& fill = button.backgroundColor();
        // Contrast is judged only between opaque colours, because what shows through a translucent
        // one is not known here. The replacement changes the local colour, not the model's.
        if (fill && fill->alpha >= 1 && color->alpha >= 1 && Color::contrastRatio(*color, *fill) < Color::minimumTextContrast)
            color = fill->readableTextColor();
        look += "color: " + WidgetColors::css(*color) + "; ";
    }
    return look;
}

}  // namespace platform::gtk
