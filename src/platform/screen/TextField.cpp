#include "platform/screen/TextField.h"

namespace platform {

void TextField::setBorder(double width, std::optional<Color> color) {
    borderWidth_ = width;
    borderColor_ = std::move(color);
    didChange(ViewProperty::appearance);
}

void TextField::textDidChange() {
    if (auto delegate = delegate_.lock()) delegate->textFieldDidChange(*this);
}

void TextField::returnKeyPressed() {
    if (auto delegate = delegate_.lock()) delegate->textFieldShouldReturn(*this);
}

}  // namespace platform
