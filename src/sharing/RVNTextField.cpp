/*
 * Stores the padding, asks for layout on each change and insets the text area by it.
 */
#include "sharing/RVNTextField.h"

void RVNTextField::setHorizontalPadding(double padding) {
    horizontalPadding_ = padding;
    setNeedsLayout();
}

void RVNTextField::setVerticalPadding(double padding) {
    verticalPadding_ = padding;
    setNeedsLayout();
}

// Padding 10 and 0 turns (0, 0, 280, 44) into (10, 0, 260, 44).
platform::Rect RVNTextField::textRectForBounds(platform::Rect bounds) const {
    return {bounds.x() + horizontalPadding_, bounds.y() + verticalPadding_, bounds.width() - 2 * horizontalPadding_,
            bounds.height() - 2 * verticalPadding_};
}
