#pragma once

#include "platform/screen/Geometry.h"

namespace platform {
class View;
}

namespace platform::gtk {

// Where a view's top-left corner is in the coordinates of the root of its tree (the window).
Point originInWindow(const View& view);
// Whether some of the view lies inside the area of the root of its tree (the window).
bool showsInWindow(const View& view);
// Whether an opaque view that fills the whole window lies over the view: a screen presented
// full-screen over the one the view is on.
bool coveredInWindow(const View& view);

// Height of the top bars (status bar and a navigation bar) that scroll views slide under.
inline constexpr double topBarsHeight = 64;

// On a wide screen lists and the search field above them keep this readable width (AdwClamp),
// with this much room to each side.
inline constexpr int maximumListWidth = 600;
inline constexpr int listSideMargin = 12;

}  // namespace platform::gtk
