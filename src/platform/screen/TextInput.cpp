/*
 * Keeps a text and the keyboard focus, and turns user actions into calls of the virtual hooks.
 * setText changes the text silently, while userType asks shouldReplaceText first and calls
 * textDidChange afterwards.
 */
#include "platform/screen/TextInput.h"

namespace platform {

void TextInput::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    didChange(ViewProperty::content);
}

void TextInput::setPlaceholder(std::string placeholder) {
    if (placeholder == placeholder_) return;
    placeholder_ = std::move(placeholder);
    didChange(ViewProperty::content);
}

bool TextInput::becomeFirstResponder() {
    if (firstResponder_) return true;
    if (!shouldBeginEditing()) return false;
    // Set before the hook runs, so didBeginEditing sees the view as first responder and a nested
    // call returns at once.
    firstResponder_ = true;
    didChange(ViewProperty::interaction);
    didBeginEditing();
    return true;
}

void TextInput::resignFirstResponder() {
    if (!firstResponder_) return;
    firstResponder_ = false;
    didChange(ViewProperty::interaction);
    didEndEditing();
}

bool TextInput::userFocus() {
    if (!receivesTouches() || !becomeFirstResponder()) return false;
    // Runs on a repeated tap too, since becomeFirstResponder is also true for a view that has the
    // keyboard.
    focusedByUser();
    return true;
}

bool TextInput::userType(const std::string& text) {
    if (!firstResponder_ && !userFocus()) return false;
    if (text == text_) return true;
    // Refused text still returns true, because the view did take the action.
    if (!shouldReplaceText(text)) return true;
    setText(text);
    textDidChange();
    return true;
}

bool TextInput::userReturn() {
    if (!firstResponder_) return false;
    returnKeyPressed();
    return true;
}

void endEditing(View& view) {
    if (auto* input = dynamic_cast<TextInput*>(&view)) input->resignFirstResponder();
    for (const auto& child : view.subviews()) endEditing(*child);
}

}  // namespace platform
