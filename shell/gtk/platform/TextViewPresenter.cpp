/*
 * Routes each user edit of the text widget to the model instead of letting GTK apply it. The
 * buffer's insert-text and delete-range handlers turn the edit into a byte range plus new text,
 * pass it on as a user action and stop the signal, so the widget itself changes nothing. The text
 * comes back through update, which writes the model's state into the widget. While it does so,
 * updating_ makes the handlers stand aside, so the buffer accepts the change and no edit is
 * reported back.
 */
#include "gtk/platform/TextViewPresenter.h"

#include <cstring>

#include "platform/screen/TextView.h"

namespace platform::gtk {
namespace {

// Byte offset of an iterator in the buffer's UTF-8 text.
std::size_t byteOffset(GtkTextBuffer* buffer, const GtkTextIter* iter) {
    // GTK iterators count characters, while the model's ranges count UTF-8 bytes, so the text
    // before the iterator is copied out and measured. After "på" the character offset is 2 but the
    // result is 3.
    GtkTextIter start;
    gtk_text_buffer_get_start_iter(buffer, &start);
    char* before = gtk_text_buffer_get_text(buffer, &start, iter, TRUE);
    const std::size_t offset = std::strlen(before);
    g_free(before);
    return offset;
}

}  // namespace

TextViewPresenter::TextViewPresenter() : frame_(gtk_scrolled_window_new()), textView_(gtk_text_view_new()) {
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(textView_), GTK_WRAP_WORD_CHAR);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(frame_.get()), textView_);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(frame_.get()), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_widget_add_css_class(frame_.get(), "card");
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(textView_));
    g_signal_connect(buffer, "insert-text", G_CALLBACK(&TextViewPresenter::inserted), this);
    g_signal_connect(buffer, "delete-range", G_CALLBACK(&TextViewPresenter::deleted), this);
    GtkEventController* focus = gtk_event_controller_focus_new();
    g_signal_connect(focus, "enter", G_CALLBACK(&TextViewPresenter::focused), this);
    gtk_widget_add_controller(textView_, focus);
}

bool TextViewPresenter::replace(GtkTextBuffer* buffer, GtkTextIter* start, GtkTextIter* end, std::string text) {
    auto model = model_.lock();
    if (!model || !context_ || updating_) return false;
    const std::size_t from = byteOffset(buffer, start);
    // An insertion has no end and gives an empty range at the cursor. Deleting "å" from "blå"
    // gives location 2 and length 2.
    const TextRange range{from, end ? byteOffset(buffer, end) - from : 0};
    context_->userAction([model, range, text] { model->userReplace(range, text); });
    return true;
}

void TextViewPresenter::inserted(GtkTextBuffer* buffer, GtkTextIter* at, gchar* text, gint length, gpointer self) {
    auto* presenter = static_cast<TextViewPresenter*>(self);
    // GTK gives the length in bytes, and a negative one means the text ends at its NUL.
    const std::string inserted = length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(length));
    // Stopping the emission keeps GTK's default handler from inserting the text as well. When
    // replace declines, the default handler runs and the buffer changes as usual.
    if (presenter->replace(buffer, at, nullptr, inserted)) g_signal_stop_emission_by_name(buffer, "insert-text");
}

void TextViewPresenter::deleted(GtkTextBuffer* buffer, GtkTextIter* start, GtkTextIter* end, gpointer self) {
    auto* presenter = static_cast<TextViewPresenter*>(self);
    if (presenter->replace(buffer, start, end, "")) g_signal_stop_emission_by_name(buffer, "delete-range");
}

void TextViewPresenter::focused(GtkEventControllerFocus*, gpointer self) {
    auto* presenter = static_cast<TextViewPresenter*>(self);
    auto model = presenter->model_.lock();
    if (!model || !presenter->context_ || presenter->updating_) return;
    presenter->context_->userAction([model] { model->userFocus(); });
}

void TextViewPresenter::update(View& view, PresenterContext& context) {
    auto& input = static_cast<TextView&>(view);
    model_ = std::static_pointer_cast<TextView>(input.shared_from_this());
    context_ = &context;
    // Must be set before the first write below: setting the text emits delete-range and
    // insert-text, and grabbing the focus can emit enter, none of which is the user's doing.
    updating_ = true;
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(textView_));
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    char* shown = gtk_text_buffer_get_text(buffer, &start, &end, TRUE);
    if (input.text() != shown) gtk_text_buffer_set_text(buffer, input.text().c_str(), -1);
    g_free(shown);
    GtkTextIter cursor;
    // The way back from bytes to characters: with "på" and location 3, g_utf8_strlen counts 2
    // characters. Only the location of the selection is used, so the widget shows a cursor and no
    // selected stretch.
    gtk_text_buffer_get_iter_at_offset(buffer, &cursor,
                                       static_cast<int>(g_utf8_strlen(input.text().c_str(),
                                                                      static_cast<gssize>(input.selectedRange().location))));
    gtk_text_buffer_place_cursor(buffer, &cursor);
    const EdgeInsets inset = input.textContainerInset();
    gtk_text_view_set_top_margin(GTK_TEXT_VIEW(textView_), static_cast<int>(inset.top));
    gtk_text_view_set_bottom_margin(GTK_TEXT_VIEW(textView_), static_cast<int>(inset.bottom));
    gtk_text_view_set_left_margin(GTK_TEXT_VIEW(textView_), static_cast<int>(inset.left));
    gtk_text_view_set_right_margin(GTK_TEXT_VIEW(textView_), static_cast<int>(inset.right));
    gtk_text_view_set_editable(GTK_TEXT_VIEW(textView_), input.isEditable());
    if (input.isFirstResponder() && !gtk_widget_has_focus(textView_)) gtk_widget_grab_focus(textView_);
    updating_ = false;
}

}  // namespace platform::gtk
