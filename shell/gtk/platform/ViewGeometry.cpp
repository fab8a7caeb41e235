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

}  // namespace platform::gtk
