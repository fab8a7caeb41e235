#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <gtk/gtk.h>

#include "platform/screen/Color.h"
#include "platform/screen/Geometry.h"

namespace platform::gtk {

// The widget that shows one view of the screen model: its background (with rounded corners),
// an optional content widget that fills it (a label, a web view, a bar...), and the widgets of
// its subviews placed at their frames, back to front. It asks for no size of its own: the
// model decides every size. A slide of one child and a picture of the screen it replaces make
// the push and pop transitions.
class ModelViewWidget {
public:
    using Child = std::pair<GtkWidget*, Rect>;
    using SizeObserver = std::function<void(int width, int height)>;

    // A new floating widget.
    static GtkWidget* create();
    static bool is(GtkWidget* widget);

    // bleedTop paints the colour that far above the view too (a bar under the status bar).
    static void setBackground(GtkWidget* view, std::optional<Color> color, double cornerRadius, double bleedTop = 0);
    // The content reaches that far above the view (a page under the status bar's strip).
    static void setContentRaise(GtkWidget* view, double raise);
    // The content widget (none to remove); it is drawn below the children.
    static void setContent(GtkWidget* view, GtkWidget* content);
    static GtkWidget* content(GtkWidget* view);
    // The children in back-to-front order with their frames. Widgets no longer listed are
    // unparented (their owner keeps its reference), new ones are adopted.
    static void setChildren(GtkWidget* view, const std::vector<Child>& children);
    // During a transition: the child drawn moved by dx, and a picture at the child's frame
    // moved by pictureDx, drawn just below the child (or just above it when pictureOnTop).
    // A null child ends it.
    static void setSlide(GtkWidget* view, GtkWidget* child, double dx, GdkPaintable* picture, double pictureDx,
                         bool pictureOnTop);
    // Told after every allocation whose size differs from the previous one.
    static void setSizeObserver(GtkWidget* view, SizeObserver observer);
};

}  // namespace platform::gtk
