#include "gtk/platform/TextInputPresenter.h"

#include <adwaita.h>

#include "gtk/platform/ViewGeometry.h"
#include "gtk/platform/WidgetColors.h"
#include "platform/screen/SearchBar.h"
#include "platform/screen/TextField.h"

namespace platform::gtk {
namespace {

// Wider than any window: the field takes its whole width.
constexpr int unclamped = 100000;

// A clamp as wide as the lists' (tightening from libadwaita's default threshold), or none.
void clampTo(GtkWidget* clamp, int maximum) {
    adw_clamp_set_maximum_size(ADW_CLAMP(clamp), maximum);
    adw_clamp_set_tightening_threshold(ADW_CLAMP(clamp), maximum == unclamped ? unclamped : 400);
}

}  // namespace

TextInputPresenter::TextInputPresenter(bool search)
    : search_(search),
      clamp_(adw_clamp_new()),
      box_(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6)),
      entry_(search ? gtk_search_entry_new() : gtk_entry_new()),
      cancel_(gtk_button_new_with_label("Avbryt")) {
    gtk_widget_set_hexpand(entry_, TRUE);
    gtk_widget_set_valign(entry_, GTK_ALIGN_CENTER);
    clampTo(clamp_.get(), unclamped);
    adw_clamp_set_child(ADW_CLAMP(clamp_.get()), box_);
    gtk_widget_set_margin_start(box_, search ? listSideMargin : 0);
    gtk_widget_set_margin_end(box_, search ? listSideMargin : 0);
    gtk_widget_add_css_class(cancel_, "flat");
    gtk_widget_set_visible(cancel_, FALSE);
    gtk_box_append(GTK_BOX(box_), entry_);
    gtk_box_append(GTK_BOX(box_), cancel_);
    g_signal_connect(entry_, "changed", G_CALLBACK(&TextInputPresenter::changed), this);
    g_signal_connect(entry_, "activate", G_CALLBACK(&TextInputPresenter::activated), this);
    g_signal_connect(cancel_, "clicked", G_CALLBACK(&TextInputPresenter::cancelled), this);
    GtkEventController* focus = gtk_event_controller_focus_new();
    g_signal_connect(focus, "enter", G_CALLBACK(&TextInputPresenter::focused), this);
    gtk_widget_add_controller(entry_, focus);
    // A press on the field, seen before the field takes the focus for it.
    GtkGesture* press = gtk_gesture_click_new();
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(press), GTK_PHASE_CAPTURE);
    g_signal_connect(press, "pressed", G_CALLBACK(+[](GtkGestureClick*, int, double, double, gpointer self) {
                         static_cast<TextInputPresenter*>(self)->pressed_ = true;
                     }),
                     this);
    g_signal_connect(press, "released", G_CALLBACK(+[](GtkGestureClick*, int, double, double, gpointer self) {
                         static_cast<TextInputPresenter*>(self)->pressed_ = false;
                     }),
                     this);
    gtk_widget_add_controller(entry_, GTK_EVENT_CONTROLLER(press));
}

void TextInputPresenter::act(const std::function<void(TextInput&)>& action) {
    auto model = model_.lock();
    if (!model || !context_ || updating_) return;
    context_->userAction([model, action] { action(*model); });
}

void TextInputPresenter::changed(GtkEditable* editable, gpointer self) {
    const std::string text = gtk_editable_get_text(editable);
    static_cast<TextInputPresenter*>(self)->act([text](TextInput& input) { input.userType(text); });
}

void TextInputPresenter::activated(GtkWidget*, gpointer self) {
    static_cast<TextInputPresenter*>(self)->act([](TextInput& input) { input.userReturn(); });
}

void TextInputPresenter::cancelled(GtkButton*, gpointer self) {
    static_cast<TextInputPresenter*>(self)->act([](TextInput& input) {
        if (auto* bar = dynamic_cast<SearchBar*>(&input)) bar->userCancel();
    });
}

// The user's tap into the field is a press on it or keyboard navigation to it; the focus GTK
// hands to the first field of a screen that appears is not.
void TextInputPresenter::focused(GtkEventControllerFocus*, gpointer self) {
    auto* presenter = static_cast<TextInputPresenter*>(self);
    auto* window = GTK_WINDOW(gtk_widget_get_root(presenter->entry_));
    const bool byKeyboard = window && gtk_window_get_focus_visible(window);
    if (!presenter->pressed_ && !byKeyboard) return;
    presenter->pressed_ = false;
    presenter->act([](TextInput& input) { input.userFocus(); });
}

// An alert's field keeps the focus while the alert shows over the screen.
bool TextInputPresenter::alertHasFocus() const {
    GtkRoot* root = gtk_widget_get_root(entry_);
    for (GtkWidget* widget = root ? gtk_root_get_focus(root) : nullptr; widget; widget = gtk_widget_get_parent(widget)) {
        if (gtk_widget_has_css_class(widget, "trakko-alert")) return true;
    }
    return false;
}

void TextInputPresenter::update(View& view, PresenterContext& context) {
    auto& input = static_cast<TextInput&>(view);
    model_ = std::static_pointer_cast<TextInput>(input.shared_from_this());
    context_ = &context;
    updating_ = true;
    if (input.text() != gtk_editable_get_text(GTK_EDITABLE(entry_))) gtk_editable_set_text(GTK_EDITABLE(entry_), input.text().c_str());
    if (search_) {
        // Over a list the field keeps the list's width; in a tinted band it spans the band
        // like the band's other controls.
        const bool overList = !WidgetColors::liesOnDarkColor(view);
        clampTo(clamp_.get(), overList ? maximumListWidth : unclamped);
        g_object_set(entry_, "placeholder-text", input.placeholder().c_str(), nullptr);
        gtk_widget_set_visible(cancel_, static_cast<SearchBar&>(input).showsCancelButton());
    } else {
        gtk_entry_set_placeholder_text(GTK_ENTRY(entry_), input.placeholder().c_str());
        gtk_entry_set_visibility(GTK_ENTRY(entry_), !static_cast<TextField&>(input).isSecureTextEntry());
    }
    if (input.isFirstResponder() && !gtk_widget_has_focus(entry_) && !alertHasFocus()) gtk_widget_grab_focus(entry_);
    updating_ = false;
}

}  // namespace platform::gtk
