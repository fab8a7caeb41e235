#pragma once

#include "platform/screen/View.h"

// Places a view in its superview by changing only its frame's origin; nothing happens
// without a superview.

// x = half the superview's bounds width minus half the view's width.
void centerXInSuperview(platform::View& view);
// y = half the superview's bounds height minus half the view's height.
void centerYInSuperview(platform::View& view);
// X first, then Y.
void centerXandYInSuperview(platform::View& view);
// y = half the superview's frame height minus half the view's height, plus dy.
void centerYInSuperviewThenAddY(platform::View& view, double dy);
