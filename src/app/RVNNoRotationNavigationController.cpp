/*
 * Chooses the allowed orientations from the class name of the top screen, compared with
 * scannerClassName; an empty stack is treated like any other screen and gets the full mask.
 */
#include "app/RVNNoRotationNavigationController.h"

unsigned RVNNoRotationNavigationController::supportedInterfaceOrientations() const {
    auto top = topViewController();
    if (top && top->className() == scannerClassName) return platform::orientationMaskPortrait;
    return platform::orientationMaskAll;
}

bool RVNNoRotationNavigationController::shouldAutorotateToInterfaceOrientation(
    platform::InterfaceOrientation orientation) const {
    return orientation == platform::InterfaceOrientation::portrait ||
           orientation == platform::InterfaceOrientation::portraitUpsideDown;
}
