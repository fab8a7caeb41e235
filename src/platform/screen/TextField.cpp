#include "platform/screen/TextField.h"

namespace platform {

void TextField::setText(std::string text) {
    text_ = std::move(text);
    didChange(ViewProperty::content);
}

void TextField::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    didChange(ViewProperty::content);
}

void TextField::setBorder(double width, std::optional<Color> color) {
    borderWidth_ = width;
    borderColor_ = std::move(color);
    didChange(ViewProperty::appearance);
}

bool TextField::becomeFirstResponder() {
    if (isHidden()) return false;
    firstResponder_ = true;
    didChange(ViewProperty::content);
    return true;
}

bool TextField::resignFirstResponder() {
    if (!firstResponder_) return false;
    firstResponder_ = false;
    didChange(ViewProperty::content);
    return true;
}

bool TextField::typeText(const std::string& text) {
    if (isHidden() || !isUserInteractionEnabled()) return false;
    firstResponder_ = true;
    text_ += text;
    didChange(ViewProperty::content);
    if (auto delegate = delegate_.lock()) delegate->textFieldDidChange(*this);
    return true;
}

bool TextField::tapReturnKey() {
    if (!firstResponder_) return false;
    if (auto delegate = delegate_.lock()) delegate->textFieldShouldReturn(*this);
    return true;
}

}  // namespace platform
