/*
 * Computes an origin from the current sizes of the view and its superview and writes it back with
 * the size unchanged. The result is set once, so a later size change needs another call.
 */
#include "ui/ViewFrameCentering.h"

using platform::Rect;
using platform::View;

namespace {

void moveTo(View& view, double x, double y) {
    Rect frame = view.frame();
    frame.origin = {x, y};
    view.setFrame(frame);
}

}  // namespace

void centerXInSuperview(View& view) {
    const auto superview = view.superview();
    if (!superview) return;
    // A view 100 wide in bounds 320 wide gets x = 160 - 50 = 110.
    moveTo(view, superview->bounds().width() / 2 - view.frame().width() / 2, view.frame().y());
}

void centerYInSuperview(View& view) {
    const auto superview = view.superview();
    if (!superview) return;
    moveTo(view, view.frame().x(), superview->bounds().height() / 2 - view.frame().height() / 2);
}

void centerXandYInSuperview(View& view) {
    centerXInSuperview(view);
    // The frame is read again here, which keeps the x just set.
    centerYInSuperview(view);
}

void centerYInSuperviewThenAddY(View& view, double dy) {
    const auto superview = view.superview();
    if (!superview) return;
    moveTo(view, view.frame().x(), superview->frame().height() / 2 - view.frame().height() / 2 + dy);
}
