#include "platform/screen/SearchBar.h"

namespace platform {

void SearchBar::setText(std::string text) {
    text_ = std::move(text);
    didChange(ViewProperty::content);
}

void SearchBar::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    didChange(ViewProperty::content);
}

bool SearchBar::becomeFirstResponder() {
    if (isHidden()) return false;
    firstResponder_ = true;
    didChange(ViewProperty::content);
    return true;
}

bool SearchBar::resignFirstResponder() {
    if (!firstResponder_) return false;
    firstResponder_ = false;
    didChange(ViewProperty::content);
    return true;
}

bool SearchBar::typeText(const std::string& text) {
    if (isHidden() || !isUserInteractionEnabled()) return false;
    firstResponder_ = true;
    userChangedText(text_ + text);
    return true;
}

bool SearchBar::clearText() {
    if (isHidden() || !isUserInteractionEnabled()) return false;
    userChangedText({});
    return true;
}

bool SearchBar::tapSearchButton() {
    if (!firstResponder_) return false;
    if (auto delegate = delegate_.lock()) delegate->searchBarSearchButtonClicked(*this);
    return true;
}

void SearchBar::userChangedText(std::string text) {
    text_ = std::move(text);
    didChange(ViewProperty::content);
    if (auto delegate = delegate_.lock()) delegate->searchBarTextDidChange(*this, text_);
}

}  // namespace platform
