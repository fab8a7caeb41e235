/*
 * Copies a model label's text and style onto a GtkLabel, but only when something visible changed.
 * update() joins the properties it shows into one string and compares it with the string of the
 * last update, so a new property must join that string too or its changes will not appear.
 */
#include "gtk/platform/LabelPresenter.h"

#include "platform/screen/Label.h"

namespace platform::gtk {
namespace {

// Scales 0..1 to Pango's 16-bit range, rounding to nearest: 0.5 gives 32768 and 1.0 gives 65535.
// Values must already lie within 0..1, as nothing clamps them.
guint16 channel(double value) { return static_cast<guint16>(value * 65535.0 + 0.5); }

float alignmentOf(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::center: return 0.5f;
    case TextAlignment::right: return 1.0f;
    default: return 0.0f;
    }
}

}  // namespace

LabelPresenter::LabelPresenter() : label_(gtk_label_new("")) {
    gtk_label_set_ellipsize(GTK_LABEL(label_.get()), PANGO_ELLIPSIZE_END);
    gtk_widget_set_valign(label_.get(), GTK_ALIGN_CENTER);
}

void LabelPresenter::update(View& view, PresenterContext&) {
    auto& label = static_cast<Label&>(view);
    GtkLabel* widget = GTK_LABEL(label_.get());
    const Color& color = label.textColor();
    // The separator keeps neighbouring fields apart: text "a1" with size 2 must not equal "a" with
    // size 12. It also makes the string non-empty, so the first update is applied even for an
    // empty label.
    const std::string signature = label.text() + '\x1f' + std::to_string(label.fontSize()) + '\x1f' +
                                  color.description() + '\x1f' + std::to_string(label.numberOfLines()) + '\x1f' +
                                  std::to_string(static_cast<int>(label.textAlignment()));
    if (signature == shown_) return;
    shown_ = signature;
    gtk_label_set_text(widget, label.text().c_str());
    PangoAttrList* attributes = pango_attr_list_new();
    // Absolute size is in Pango units, 1024 to a pixel, and does not follow the font resolution:
    // 17 becomes 17408.
    pango_attr_list_insert(attributes, pango_attr_size_new_absolute(static_cast<int>(label.fontSize() * PANGO_SCALE)));
    pango_attr_list_insert(attributes,
                           pango_attr_foreground_new(channel(color.red), channel(color.green), channel(color.blue)));
    pango_attr_list_insert(attributes, pango_attr_foreground_alpha_new(channel(color.alpha)));
    gtk_label_set_attributes(widget, attributes);
    // The list owns the inserted attributes and the label holds its own reference to the list.
    pango_attr_list_unref(attributes);
    const float xalign = alignmentOf(label.textAlignment());
    gtk_label_set_xalign(widget, xalign);
    // xalign places the text block in the widget and justify lines up the wrapped lines with each
    // other; centred or right-aligned paragraphs need both.
    gtk_label_set_justify(widget, xalign == 0.5f ? GTK_JUSTIFY_CENTER : xalign == 1.0f ? GTK_JUSTIFY_RIGHT : GTK_JUSTIFY_LEFT);
    // No line limit: wrap, never cut (an ellipsizing label without a limit keeps one line
    // per paragraph); a limit: wrap up to it and end the last line with an ellipsis.
    const int lines = label.numberOfLines();
    // A limit of 1 gives one unwrapped line with an ellipsis, 3 wraps up to three lines, and 0
    // wraps freely with GTK's limit set to -1.
    gtk_label_set_wrap(widget, lines != 1);
    gtk_label_set_wrap_mode(widget, PANGO_WRAP_WORD_CHAR);
    gtk_label_set_ellipsize(widget, lines > 0 ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
    gtk_label_set_lines(widget, lines > 0 ? lines : -1);
}

}  // namespace platform::gtk
