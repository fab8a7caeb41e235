/*
 * Keeps a text and its style, and reports changes through didChange as content. Where a setter
 * compares with the stored value first, setting an equal one reports nothing.
 */
#include "platform/screen/Label.h"

#include <algorithm>

namespace platform {

Label::Label(Rect frame) : View(frame) {
    setUserInteractionEnabled(false);
}

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    didChange(ViewProperty::content);
}

void Label::setFontSize(double points) {
    if (points == fontSize_) return;
    fontSize_ = points;
    didChange(ViewProperty::content);
}

void Label::setTextColor(Color color) {
    if (color == textColor_) return;
    textColor_ = color;
    didChange(ViewProperty::content);
}

void Label::setTextAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    didChange(ViewProperty::content);
}

void Label::setNumberOfLines(int lines) {
    // Clamped before the comparison, so -3 becomes 0 (no limit), and giving -3 to a label already
    // at 0 reports nothing.
    lines = std::max(0, lines);
    if (lines == numberOfLines_) return;
    numberOfLines_ = lines;
    didChange(ViewProperty::content);
}

void Label::setLineSpacing(double points) {
    lineSpacing_ = points;
    didChange(ViewProperty::content);
}

}  // namespace platform
