/*
 * Turns the tab bar model into a row of toggle buttons and sends clicks back to it. update()
 * condenses what the buttons show into a signature string and rebuilds the whole row only when
 * that string differs from the last one. Each button carries a small record with its index and a
 * weak reference to the bar; a click runs tapItemAtIndex() through the context's userAction().
 */
#include "gtk/platform/TabBarPresenter.h"

#include "gtk/platform/ImageSource.h"
#include "gtk/platform/WidgetColors.h"
#include "platform/screen/TabBar.h"

namespace platform::gtk {
namespace {

constexpr int tabIconSize = 24;

// Names a tab for screen readers and its tooltip; the visible title serves when the item has no
// label of its own.
std::string accessibleText(const TabBarItem& item) {
    return item.accessibilityLabel().empty() ? item.title() : item.accessibilityLabel();
}

GtkWidget* tabFace(const TabBarItem& item, bool selected, PresenterContext& context) {
    GtkWidget* face = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    gtk_widget_set_valign(face, GTK_ALIGN_CENTER);
    const Image& image = selected ? item.selectedImage() : item.image();
    GtkWidget* icon = context.images().widgetFor(image, tabIconSize);
    if (icon == nullptr) {
        // Without a widget for the item's image, the title is tried as a key to a themed icon, and
        // a generic grid icon comes last, so a tab always has an icon.
        const std::string fallback = ImageSource::iconNameFor(item.title());
        icon = gtk_image_new_from_icon_name(fallback.empty() ? "view-grid-symbolic" : fallback.c_str());
        gtk_image_set_pixel_size(GTK_IMAGE(icon), tabIconSize);
    }
    gtk_widget_add_css_class(icon, "trakko-tab-icon");
    GtkWidget* overlay = gtk_overlay_new();
    gtk_overlay_set_child(GTK_OVERLAY(overlay), icon);
    // A badge that is set but empty counts as no badge; otherwise an empty red pill would be
    // drawn.
    if (item.badgeValue() && !item.badgeValue()->empty()) {
        GtkWidget* badge = gtk_label_new(item.badgeValue()->c_str());
        gtk_widget_add_css_class(badge, "trakko-badge");
        gtk_widget_set_halign(badge, GTK_ALIGN_END);
        gtk_widget_set_valign(badge, GTK_ALIGN_START);
        gtk_overlay_add_overlay(GTK_OVERLAY(overlay), badge);
    }
    gtk_box_append(GTK_BOX(face), overlay);
    GtkWidget* title = gtk_label_new(item.title().c_str());
    gtk_widget_add_css_class(title, "caption");
    gtk_label_set_ellipsize(GTK_LABEL(title), PANGO_ELLIPSIZE_END);
    gtk_box_append(GTK_BOX(face), title);
    return face;
}

}  // namespace

// What one button's click handler needs. The bar is held weakly so that a button does not keep its
// model alive; the context is a plain pointer and must outlive the buttons.
struct TabBarPresenter::Tap {
    std::weak_ptr<View> bar;
    std::size_t index;
    PresenterContext* context;
};

TabBarPresenter::TabBarPresenter() : bar_(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0)) {
    gtk_box_set_homogeneous(GTK_BOX(bar_.get()), TRUE);
    gtk_widget_add_css_class(bar_.get(), "trakko-tab-bar");
}

std::optional<Color> TabBarPresenter::background(const View& view) const {
    const auto& bar = static_cast<const TabBar&>(view);
    if (bar.barTintColor()) return bar.barTintColor();
    // A bar without a colour of its own gets a near-white grey, so the result is never empty.
    return view.backgroundColor() ? view.backgroundColor() : Color{0.97, 0.97, 0.97, 1};
}

// Joins what build() reads from the model, so anything new drawn there must be added here or its
// changes will not show. A selected, enabled item "Home" with images "house" and "house-fill", no
// badge and no label gives "Home:house:house-fill::Home:SE|"; the bar's tint follows the last
// item.
std::string TabBarPresenter::signatureOf(const TabBar& bar) const {
    std::string signature;
    const auto selected = bar.selectedItem();
    for (const auto& item : bar.items()) {
        signature += item->title() + ':' + item->image().name + ':' + item->selectedImage().name + ':' +
                     item->badgeValue().value_or("") + ':' + accessibleText(*item) + ':' +
                     (item == selected ? "S" : "-") + (item->isEnabled() ? "E" : "D") + '|';
    }
    const auto tint = bar.tintColor();
    return signature + (tint ? tint->description() : std::string());
}

void TabBarPresenter::update(View& view, PresenterContext& context) {
    auto& bar = static_cast<TabBar&>(view);
    const std::string signature = signatureOf(bar);
    // Keeps the existing buttons, and with them keyboard focus and hover state, when nothing
    // visible has changed.
    if (signature == shown_) return;
    shown_ = signature;
    build(bar, context);
}

// Empties the row and fills it again in item order, so a button's index matches its item's until
// the next rebuild.
void TabBarPresenter::build(TabBar& bar, PresenterContext& context) {
    GtkWidget* box = bar_.get();
    while (GtkWidget* child = gtk_widget_get_first_child(box)) gtk_box_remove(GTK_BOX(box), child);
    const auto selected = bar.selectedItem();
    const std::optional<Color> tint = bar.tintColor() ? bar.tintColor() : Color{0.0, 0.45, 0.85, 1};
    for (std::size_t index = 0; index < bar.items().size(); ++index) {
        const auto& item = bar.items()[index];
        const bool isSelected = item == selected;
        GtkWidget* button = gtk_toggle_button_new();
        gtk_widget_add_css_class(button, "flat");
        gtk_widget_add_css_class(button, "trakko-tab");
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button), isSelected);
        gtk_button_set_child(GTK_BUTTON(button), tabFace(*item, isSelected, context));
        gtk_widget_set_sensitive(button, item->isEnabled());
        gtk_accessible_update_property(GTK_ACCESSIBLE(button), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                       accessibleText(*item).c_str(), -1);
        gtk_widget_set_tooltip_text(button, accessibleText(*item).c_str());
        // The face inherits the colour: the title and the symbolic icon take the selection's
        // tint; an icon with a fill colour of its own (the unselected look) keeps it.
        if (isSelected) WidgetColors::setForeground(button, tint);
        // The record belongs to the signal connection: its destroy callback deletes it when the
        // button goes away, so removing the buttons above also frees their records.
        g_signal_connect_data(
            button, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                auto* tap = static_cast<Tap*>(data);
                auto barView = std::static_pointer_cast<TabBar>(tap->bar.lock());
                // The lambda holds the bar by shared pointer and the index by value, so the action
                // does not depend on the button or its record still existing.
                if (barView) tap->context->userAction([barView, index = tap->index] { barView->tapItemAtIndex(index); });
            }),
            new Tap{bar.weak_from_this(), index, &context}, [](gpointer data, GClosure*) { delete static_cast<Tap*>(data); },
            GConnectFlags(0));
        gtk_box_append(GTK_BOX(box), button);
    }
}

}  // namespace platform::gtk
