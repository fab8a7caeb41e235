#include "platform/screen/TextInput.h"

namespace platform {

void TextInput::setText(std::string text) {
    text_ = std::move(text);
    didChange(ViewProperty::content);
}

void TextInput::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    didChange(ViewProperty::content);
}

bool TextInput::becomeFirstResponder() {
    if (isHidden()) return false;
    firstResponder_ = true;
    didChange(ViewProperty::content);
    return true;
}

void TextInput::resignFirstResponder() {
    if (!firstResponder_) return;
    firstResponder_ = false;
    didChange(ViewProperty::content);
}

bool TextInput::userFocus() {
    if (!isUserInteractionEnabled()) return false;
    return becomeFirstResponder();
}

bool TextInput::userType(const std::string& text) {
    if (!firstResponder_ && !userFocus()) return false;
    setText(text);
    textDidChange();
    return true;
}

bool TextInput::userReturn() {
    if (!firstResponder_) return false;
    returnKeyPressed();
    return true;
}

}  // namespace platform
