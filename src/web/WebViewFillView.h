#pragma once

#include "platform/screen/View.h"

// Pins the web view's top, bottom, left and right edges to the container's (equal,
// multiplier 1, constant 0), adding the four constraints to the container.
void rvn_fillView(platform::View& webView, platform::View& container);
