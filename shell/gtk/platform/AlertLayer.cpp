/*
 * Shows one alert at a time as a card in a box of its own. show is given the whole alert on each
 * call and compares its identity with the last: a new one rebuilds the card, the same one
 * refreshes the tap handler and the field texts, and null hides the layer. Clicks go through tap_
 * as it is at that moment, so buttons built earlier reach the newest handler. Typing goes out
 * through the fields' own callbacks, which showingText_ silences while the layer itself writes
 * into the entries.
 */
#include "gtk/platform/AlertLayer.h"

#include <algorithm>

#include "gtk/platform/WidgetColors.h"

namespace platform::gtk {
namespace {

constexpr int alertWidthChars = 30;

}  // namespace

// What a button's click needs. The layer is a plain pointer, so it must outlive the signal
// connection.
struct AlertLayer::Tap {
    AlertLayer* layer;
    std::size_t index;
};

AlertLayer::AlertLayer() : layer_(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0)) {
    gtk_widget_add_css_class(layer_.get(), "trakko-dim");
    gtk_widget_set_visible(layer_.get(), FALSE);
}

void AlertLayer::show(const Alert* alert) {
    if (alert == nullptr) {
        // Forgetting the identity makes the same alert build anew if it is shown again. The old
        // card stays in the hidden box until the next build.
        identity_ = nullptr;
        tap_ = nullptr;
        gtk_widget_set_visible(layer_.get(), FALSE);
        return;
    }
    tap_ = alert->tap;
    // The title, message and buttons are not compared: a change in them needs a new identity to be
    // seen.
    if (alert->identity == identity_) {
        showFieldTexts(*alert);
        return;
    }
    identity_ = alert->identity;
    build(*alert);
    gtk_widget_set_visible(layer_.get(), TRUE);
    // Done once per build, so a later refresh does not take the focus from the field in use.
    if (!fields_.empty()) gtk_widget_grab_focus(fields_.front());
}

// Text the model's fields got otherwise than through the entries (a script's typing).
void AlertLayer::showFieldTexts(const Alert& alert) {
    showingText_ = true;
    for (std::size_t index = 0; index < fields_.size() && index < alert.fields.size(); ++index) {
        GtkEditable* entry = GTK_EDITABLE(fields_[index]);
        // Text that already matches is left alone. Typing "a" calls the field's callback, and a
        // show may then bring "a" back; writing it again would disturb the cursor.
        if (alert.fields[index].text != gtk_editable_get_text(entry)) gtk_editable_set_text(entry, alert.fields[index].text.c_str());
    }
    showingText_ = false;
}

GtkWidget* AlertLayer::entryFor(const Field& field) {
    GtkWidget* entry = gtk_entry_new();
    gtk_entry_set_placeholder_text(GTK_ENTRY(entry), field.placeholder.c_str());
    // Set before the signal is connected, so the first text is not reported as typing.
    gtk_editable_set_text(GTK_EDITABLE(entry), field.text.c_str());
    gtk_widget_set_margin_top(entry, 6);
    gtk_widget_add_css_class(entry, "trakko-alert-field");
    // The closure owns a heap copy of the callback and deletes it when the connection goes.
    g_signal_connect_data(
        entry, "changed", G_CALLBACK(+[](GtkEditable* editable, gpointer data) {
            const auto& typed = *static_cast<std::function<void(const std::string&)>*>(data);
            if (typed) typed(gtk_editable_get_text(editable));
        }),
        new std::function<void(const std::string&)>(field.typed),
        [](gpointer data, GClosure*) { delete static_cast<std::function<void(const std::string&)>*>(data); },
        GConnectFlags(0));
    return entry;
}

std::optional<std::size_t> AlertLayer::preferredButton(const std::vector<Button>& buttons) {
    const auto count = [&](Button::Kind kind) {
        return std::count_if(buttons.begin(), buttons.end(), [kind](const Button& b) { return b.kind == kind; });
    };
    const auto find = [&](Button::Kind kind) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].kind == kind) return i;
        return std::nullopt;
    };
    // A single normal button is preferred wherever it stands: cancel then normal gives index 1.
    // Two normal buttons and a cancel give none, and so does a destructive one beside a cancel.
    if (count(Button::Kind::normal) == 1) return find(Button::Kind::normal);
    if (buttons.size() == 1 && buttons.front().kind == Button::Kind::cancel) return 0;
    return std::nullopt;
}

void AlertLayer::build(const Alert& alert) {
    GtkWidget* layer = layer_.get();
    while (GtkWidget* child = gtk_widget_get_first_child(layer)) gtk_box_remove(GTK_BOX(layer), child);
    GtkWidget* card = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_add_css_class(card, "trakko-alert");
    gtk_widget_set_halign(card, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(card, GTK_ALIGN_CENTER);
    gtk_widget_set_vexpand(card, TRUE);
    gtk_accessible_update_property(GTK_ACCESSIBLE(card), GTK_ACCESSIBLE_PROPERTY_LABEL, alert.title.c_str(), -1);

    GtkWidget* texts = gtk_box_new(GTK_ORIENTATION_VERTICAL, 10);
    gtk_widget_add_css_class(texts, "trakko-alert-texts");
    GtkWidget* title = gtk_label_new(alert.title.c_str());
    gtk_widget_add_css_class(title, "title-2");
    gtk_label_set_wrap(GTK_LABEL(title), TRUE);
    // As narrow as a message dialog on a wide screen too.
    gtk_label_set_max_width_chars(GTK_LABEL(title), alertWidthChars);
    gtk_label_set_justify(GTK_LABEL(title), GTK_JUSTIFY_CENTER);
    gtk_box_append(GTK_BOX(texts), title);
    if (!alert.message.empty()) {
        GtkWidget* message = gtk_label_new(alert.message.c_str());
        gtk_widget_add_css_class(message, "body");
        gtk_label_set_wrap(GTK_LABEL(message), TRUE);
        gtk_label_set_max_width_chars(GTK_LABEL(message), alertWidthChars);
        gtk_label_set_justify(GTK_LABEL(message), GTK_JUSTIFY_CENTER);
        gtk_box_append(GTK_BOX(texts), message);
    }
    // The old pointers belong to the card removed above.
    fields_.clear();
    for (const Field& field : alert.fields) {
        Field shown = field;
        // The callback is copied, since the alert is the caller's and the entry lives on after
        // this call.
        shown.typed = [this, typed = field.typed](const std::string& text) {
            if (!showingText_ && typed) typed(text);
        };
        fields_.push_back(entryFor(shown));
        gtk_box_append(GTK_BOX(texts), fields_.back());
    }
    gtk_box_append(GTK_BOX(card), texts);

    // Two buttons share a row in equal widths; one, three or more are stacked.
    const bool sideBySide = alert.buttons.size() == 2;
    GtkWidget* buttons = gtk_box_new(sideBySide ? GTK_ORIENTATION_HORIZONTAL : GTK_ORIENTATION_VERTICAL, 0);
    gtk_box_set_homogeneous(GTK_BOX(buttons), TRUE);
    gtk_widget_add_css_class(buttons, "trakko-alert-buttons");
    const auto preferred = preferredButton(alert.buttons);
    for (std::size_t index = 0; index < alert.buttons.size(); ++index) {
        const Button& face = alert.buttons[index];
        GtkWidget* button = gtk_button_new_with_label(face.title.c_str());
        gtk_widget_add_css_class(button, "flat");
        gtk_widget_add_css_class(button, "trakko-alert-button");
        if (face.kind == Button::Kind::cancel) gtk_widget_add_css_class(button, "trakko-alert-cancel");
        if (face.kind == Button::Kind::destructive) gtk_widget_add_css_class(button, "trakko-alert-destructive");
        if (preferred == index) {
            gtk_widget_add_css_class(button, "trakko-alert-preferred");
            WidgetColors::setForegroundDeep(button, alert.tint);
        }
        gtk_widget_set_hexpand(button, TRUE);
        g_signal_connect_data(
            button, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                auto* tap = static_cast<Tap*>(data);
                // Calls a copy, because the handler may lead back to show, which replaces tap_
                // while the function is still running.
                if (auto handler = tap->layer->tap_) handler(tap->index);
            }),
            new Tap{this, index}, [](gpointer data, GClosure*) { delete static_cast<Tap*>(data); }, GConnectFlags(0));
        gtk_box_append(GTK_BOX(buttons), button);
    }
    gtk_box_append(GTK_BOX(card), buttons);
    gtk_box_append(GTK_BOX(layer), card);
}

}  // namespace platform::gtk
