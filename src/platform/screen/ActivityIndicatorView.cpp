/*
 * Ties the view's visibility to its spinning state. Repeated start or stop calls return early, so
 * content changes are reported only on real transitions.
 */
#include "platform/screen/ActivityIndicatorView.h"

namespace platform {

ActivityIndicatorView::ActivityIndicatorView(Style style, Rect frame) : View(frame), style_(style) {
    // Matches the initial state: not spinning, with hidesWhenStopped_ true.
    setHidden(true);
}

void ActivityIndicatorView::startAnimating() {
    if (animating_) return;
    animating_ = true;
    setHidden(false);
    didChange(ViewProperty::content);
}

void ActivityIndicatorView::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
    didChange(ViewProperty::content);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (!animating_) setHidden(hides);
}

}  // namespace platform
