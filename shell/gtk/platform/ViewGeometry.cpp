#include "gtk/platform/ViewGeometry.h"

#include "platform/screen/View.h"

namespace platform::gtk {

Point originInWindow(const View& view) {
    Point origin = view.frame().origin;
    for (auto parent = view.superview(); parent; parent = parent->superview()) {
        origin.x += parent->frame().x() - parent->bounds().x();
        origin.y += parent->frame().y() - parent->bounds().y();
    }
    return origin;
}

bool showsInWindow(const View& view) {
    Rect area = view.bounds();
    for (auto parent = view.superview(); parent; parent = parent->superview()) area = parent->bounds();
    const Point origin = originInWindow(view);
    return origin.x < area.width() && origin.y < area.height() && origin.x + view.bounds().width() > 0 &&
           origin.y + view.bounds().height() > 0;
}

}  // namespace platform::gtk
