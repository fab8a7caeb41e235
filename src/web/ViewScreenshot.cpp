/*
 * Takes pictures of views and lays them on top under a tag, by which they can be found and removed
 * later.
 */
#include "web/ViewScreenshot.h"

#include "platform/Environment.h"
#include "platform/Screen.h"

namespace {

double mainScreenScale() {
    const platform::Screen* screen = platform::Environment::current().mainScreen();
    return screen != nullptr ? screen->scale() : 1.0;
}

}  // namespace

std::shared_ptr<platform::ImageView> fullScreenScreenShotOfView(platform::View& view) {
    return view.snapshotViewAfterScreenUpdates(true, mainScreenScale());
}

void addScreenshotToView(platform::View& view, int tag) {
    // Taken before it is added, so the picture does not contain itself.
    auto screenshot = fullScreenScreenShotOfView(view);
    screenshot->setTag(tag);
    view.addSubview(screenshot);
}
