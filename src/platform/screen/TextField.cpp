/*
 * Passes the editing events of TextInput on to the delegate, if it is still alive, and stores the
 * field's own image and secure mode. Without a delegate, editing is allowed and the other events
 * go nowhere.
 */
#include "platform/screen/TextField.h"

namespace platform {

void TextField::setLeftImage(Image image) {
    leftImage_ = std::move(image);
    didChange(ViewProperty::content);
}

void TextField::setSecureTextEntry(bool secure) {
    if (secure == secure_) return;
    secure_ = secure;
    didChange(ViewProperty::content);
}

bool TextField::shouldBeginEditing() {
    auto delegate = delegate_.lock();
    return !delegate || delegate->textFieldShouldBeginEditing(*this);
}

void TextField::didBeginEditing() {
    if (auto delegate = delegate_.lock()) delegate->textFieldDidBeginEditing(*this);
}

void TextField::didEndEditing() {
    if (auto delegate = delegate_.lock()) delegate->textFieldDidEndEditing(*this);
}

void TextField::textDidChange() {
    if (auto delegate = delegate_.lock()) delegate->textFieldDidChange(*this);
}

// The delegate's answer is dropped: the field keeps the keyboard unless the delegate resigns it.
void TextField::returnKeyPressed() {
    if (auto delegate = delegate_.lock()) delegate->textFieldShouldReturn(*this);
}

}  // namespace platform
