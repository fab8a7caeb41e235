#pragma once

#include <memory>

#include "platform/screen/ImageView.h"
#include "platform/screen/View.h"

// Screenshot views: pictures of a view that cover it while its web view is elsewhere.
namespace ScreenshotTag {
// Covers a screen that hands its web view to a pushed screen, or that is swiped back.
inline constexpr int show = 11100111;
// Covers a screen that has just been popped, while it disappears.
inline constexpr int hide = 4608;
}  // namespace ScreenshotTag

// A picture of the view's whole hierarchy, after pending updates, at the main screen's
// scale, shown by an image view at the view's origin with the view's bounds size.
std::shared_ptr<platform::ImageView> fullScreenScreenShotOfView(platform::View& view);

// Takes a screenshot of the view, tags it and adds it as the view's topmost subview.
void addScreenshotToView(platform::View& view, int tag);
