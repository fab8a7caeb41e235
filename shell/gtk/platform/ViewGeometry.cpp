/*
 * Works out where a view lies in its window and whether it can be seen there. Each function climbs
 * the superviews to the root, whose bounds serve as the window's area. Nothing is cached, so
 * results follow the current frames.
 */
#include "gtk/platform/ViewGeometry.h"

#include "platform/screen/View.h"

namespace platform::gtk {
namespace {

bool fillsOpaquely(const View& view, const Rect& area) {
    const Rect frame = view.frame();
    const auto& background = view.backgroundColor();
    return !view.isHidden() && view.alpha() >= 1 && background && background->alpha >= 1 && frame.x() <= 0 &&
           frame.y() <= 0 && frame.maxX() >= area.width() && frame.maxY() >= area.height();
}

}  // namespace

Point originInWindow(const View& view) {
    Point origin = view.frame().origin;
    for (auto parent = view.superview(); parent; parent = parent->superview()) {
        // Subtracting the bounds origin accounts for scrolling: y 300 in a parent at 64 scrolled
        // by 200 gives 164.
        origin.x += parent->frame().x() - parent->bounds().x();
        origin.y += parent->frame().y() - parent->bounds().y();
    }
    return origin;
}

bool showsInWindow(const View& view) {
    Rect area = view.bounds();
    for (auto parent = view.superview(); parent; parent = parent->superview()) area = parent->bounds();
    const Point origin = originInWindow(view);
    // Strict comparisons: a view that merely touches the window's edge does not show.
    return origin.x < area.width() && origin.y < area.height() && origin.x + view.bounds().width() > 0 &&
           origin.y + view.bounds().height() > 0;
}

bool coveredInWindow(const View& view) {
    // The view's ancestor among the root's own subviews (the screens shown in the window).
    const View* screen = &view;
    std::shared_ptr<View> root = view.superview();
    while (root && root->superview()) {
        screen = root.get();
        root = root->superview();
    }
    if (!root) return false;
    bool above = false;
    // Later subviews lie on top, so only those after the view's own screen count.
    for (const auto& sibling : root->subviews()) {
        if (above && fillsOpaquely(*sibling, root->bounds())) return true;
        if (sibling.get() == screen) above = true;
    }
    return false;
}

}  // namespace platform::gtk
