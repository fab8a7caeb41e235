/*
 * Adds a selection and range edits to the text input. userReplace edits a range, while userType
 * replaces the whole text; both ask the delegate first and end in textDidChange, which settles the
 * cursor and tells the delegate.
 */
#include "platform/screen/TextView.h"

#include <algorithm>

namespace platform {

void TextView::setEditable(bool editable) {
    if (editable == editable_) return;
    editable_ = editable;
    if (!editable_) resignFirstResponder();
    didChange(ViewProperty::interaction);
}

// Limits the location first, so the subtraction cannot go below zero. In a text of 5 bytes, {3,
// 10} becomes {3, 2} and {9, 1} becomes {5, 0}.
TextRange TextView::clamped(TextRange range) const {
    const std::size_t size = text().size();
    const std::size_t location = std::min(range.location, size);
    return {location, std::min(range.length, size - location)};
}

void TextView::setSelectedRange(TextRange range) {
    selection_ = clamped(range);
    if (auto delegate = delegate_.lock()) delegate->textViewDidChangeSelection(*this);
}

void TextView::setTextContainerInset(EdgeInsets inset) {
    inset_ = inset;
    didChange(ViewProperty::appearance);
}

bool TextView::userReplace(TextRange range, const std::string& replacement) {
    if (!isFirstResponder() && !userFocus()) return false;
    if (auto delegate = delegate_.lock(); delegate && !delegate->textViewShouldChangeTextInRange(*this, range, replacement)) {
        return false;
    }
    // Clamped after the delegate's answer, as the delegate may have changed the text. Replacing
    // {3, 10} in "hello" with "p" gives "help" and the cursor at 4.
    const TextRange target = clamped(range);
    std::string changed = text();
    changed.replace(target.location, target.length, replacement);
    setText(std::move(changed));
    selection_ = {target.location + replacement.size(), 0};
    textDidChange();
    return true;
}

// Typing over the whole text is the replacement of all of it.
bool TextView::shouldReplaceText(const std::string& text) {
    auto delegate = delegate_.lock();
    // Remembers the consent for textDidChange, which then puts the cursor at the end instead of
    // keeping the selection.
    cursorToEnd_ = !delegate || delegate->textViewShouldChangeTextInRange(*this, {0, this->text().size()}, text);
    return cursorToEnd_;
}

void TextView::textDidChange() {
    selection_ = cursorToEnd_ ? TextRange{text().size(), 0} : clamped(selection_);
    cursorToEnd_ = false;
    if (auto delegate = delegate_.lock()) delegate->textViewDidChange(*this);
}

void TextView::focusedByUser() { setSelectedRange({text().size(), 0}); }

}  // namespace platform
