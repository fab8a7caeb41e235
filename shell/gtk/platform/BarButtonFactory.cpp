/*
 * Builds the GTK buttons of a navigation bar from model items. itemButton and signatureOf both
 * read an item through faceOf, so the face drawn and the string compared come from the same title
 * and image. A click on an item's button goes through a heap-allocated Tap to the context's
 * userAction, which gets the item's tap as a closure. The context must outlive these buttons,
 * because their click data holds a plain pointer to it.
 */
#include "gtk/platform/BarButtonFactory.h"

#include "gtk/platform/ImageSource.h"
#include "platform/Application.h"
#include "platform/screen/Button.h"

namespace platform::gtk {
namespace {

constexpr int barIconSize = 20;

// The weak pointer keeps the widget from prolonging the item's life; a click after the item is
// gone does nothing.
struct Tap {
    std::weak_ptr<BarButtonItem> item;
    PresenterContext* context;
};

void tapped(GtkButton*, gpointer data) {
    auto* tap = static_cast<Tap*>(data);
    if (auto item = tap->item.lock()) tap->context->userAction([item] { item->tap(); });
}

// The title and image an item shows; a custom view that is a button lends its own.
std::pair<std::string, Image> faceOf(const BarButtonItem& item) {
    if (item.kind() == BarButtonItem::Kind::customView) {
        if (auto button = std::dynamic_pointer_cast<Button>(item.customView())) {
            // The background image stands in only when the button has no foreground image.
            const Image image = button->image().empty() ? button->backgroundImage() : button->image();
            return {button->title(), image};
        }
    }
    return {item.title(), item.image()};
}

void setLabel(GtkWidget* button, const std::string& text) {
    gtk_accessible_update_property(GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_PROPERTY_LABEL, text.c_str(), -1);
}

}  // namespace

// Images count by name alone. An enabled item titled "Edit" with the image "pen" has "Edit:pen:1"
// between its kind and its width.
std::string BarButtonFactory::signatureOf(const BarButtonItem& item) {
    const auto [title, image] = faceOf(item);
    return std::to_string(static_cast<int>(item.kind())) + ':' + title + ':' + image.name + ':' +
           (item.isEnabled() ? "1" : "0") + ':' + std::to_string(item.width());
}

GtkWidget* BarButtonFactory::itemButton(const std::shared_ptr<BarButtonItem>& item, PresenterContext& context) {
    if (item->kind() == BarButtonItem::Kind::fixedSpace) {
        GtkWidget* gap = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        // A zero or negative width becomes 0, and -1 leaves the height to GTK.
        gtk_widget_set_size_request(gap, item->width() > 0 ? static_cast<int>(item->width()) : 0, -1);
        return gap;
    }
    const auto [title, image] = faceOf(*item);
    GtkWidget* button = gtk_button_new();
    gtk_widget_add_css_class(button, "flat");
    gtk_widget_add_css_class(button, "trakko-bar-button");
    if (GtkWidget* icon = context.images().widgetFor(image, barIconSize)) {
        // Centred at its own size: a picture filling the button would grow with it.
        gtk_widget_set_halign(icon, GTK_ALIGN_CENTER);
        gtk_widget_set_valign(icon, GTK_ALIGN_CENTER);
        gtk_button_set_child(GTK_BUTTON(button), icon);
        // An icon carries no text for a screen reader, so the title, or else the image's name, is
        // set as the label.
        setLabel(button, title.empty() ? image.name : title);
    } else {
        gtk_button_set_label(GTK_BUTTON(button), title.empty() ? image.name.c_str() : title.c_str());
    }
    gtk_widget_set_sensitive(button, item->isEnabled());
    // The connection owns the Tap and deletes it when the handler goes away with the button.
    g_signal_connect_data(button, "clicked", G_CALLBACK(tapped), new Tap{item, &context},
                          [](gpointer data, GClosure*) { delete static_cast<Tap*>(data); }, GConnectFlags(0));
    return button;
}

GtkWidget* BarButtonFactory::backButton(const std::string& title, bool showTitle, PresenterContext& context) {
    GtkWidget* button = gtk_button_new();
    gtk_widget_add_css_class(button, "flat");
    gtk_widget_add_css_class(button, "trakko-bar-button");
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 2);
    const auto& indicator = Application::sharedApplication().appearance().backIndicatorImage;
    // Both an unset indicator and an image that yields no widget end at the theme's arrow.
    GtkWidget* arrow = indicator ? context.images().widgetFor(*indicator, barIconSize) : nullptr;
    if (arrow == nullptr) {
        arrow = gtk_image_new_from_icon_name("go-previous-symbolic");
        gtk_image_set_pixel_size(GTK_IMAGE(arrow), barIconSize);
    }
    gtk_box_append(GTK_BOX(box), arrow);
    if (showTitle && !title.empty()) gtk_box_append(GTK_BOX(box), gtk_label_new(title.c_str()));
    gtk_button_set_child(GTK_BUTTON(button), box);
    // The title is announced even when showTitle keeps it off the button.
    setLabel(button, title.empty() ? "Back" : title);
    return button;
}

}  // namespace platform::gtk
