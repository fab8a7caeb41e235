/*
 * Passes the text input's editing hooks and the cancel tap on to the delegate, which is locked for
 * the length of each call. With no delegate alive the notifications are dropped and editing may
 * begin.
 */
#include "platform/screen/SearchBar.h"

namespace platform {

void SearchBar::setShowsCancelButton(bool shows, bool /*animated*/) {
    if (shows == showsCancel_) return;
    showsCancel_ = shows;
    didChange(ViewProperty::content);
}

void SearchBar::setSearchIcon(Image image) {
    searchIcon_ = std::move(image);
    didChange(ViewProperty::content);
}

bool SearchBar::userCancel() {
    // A hidden button or a bar that receives no touches refuses the tap. Otherwise the result is
    // true even with no delegate, and the text is left as it is.
    if (!showsCancel_ || !receivesTouches()) return false;
    if (auto delegate = delegate_.lock()) delegate->searchBarCancelButtonClicked(*this);
    return true;
}

bool SearchBar::shouldBeginEditing() {
    auto delegate = delegate_.lock();
    return !delegate || delegate->searchBarShouldBeginEditing(*this);
}

void SearchBar::didBeginEditing() {
    if (auto delegate = delegate_.lock()) delegate->searchBarTextDidBeginEditing(*this);
}

void SearchBar::didEndEditing() {
    if (auto delegate = delegate_.lock()) delegate->searchBarTextDidEndEditing(*this);
}

void SearchBar::textDidChange() {
    if (auto delegate = delegate_.lock()) delegate->searchBarTextDidChange(*this, text());
}

void SearchBar::returnKeyPressed() {
    if (auto delegate = delegate_.lock()) delegate->searchBarSearchButtonClicked(*this);
}

}  // namespace platform
