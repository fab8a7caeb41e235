/*
 * Finds the detail screen behind a segue's destination and sets its pickup point.
 */
#include "pickup/PickupPointDetailDestination.h"

#include "pickup/RVNPickupPointDetailViewController.h"
#include "platform/screen/NavigationController.h"

namespace PickupPointDetailDestination {

void hand(const std::shared_ptr<platform::ViewController>& destination, const std::shared_ptr<RVNPickupPoint>& point, bool keepCloseButton) {
    auto screen = destination;
    // The screen may be wrapped in a navigation stack, in which case its top screen is the one to
    // fill.
    if (auto stack = std::dynamic_pointer_cast<platform::NavigationController>(destination)) screen = stack->topViewController();
    auto detail = std::dynamic_pointer_cast<RVNPickupPointDetailViewController>(screen);
    // A destination of another kind is left untouched, so callers need not check which segue is
    // running.
    if (!detail) return;
    detail->pickupPoint = point;
    if (!keepCloseButton) detail->navigationItem().setRightBarButtonItem(nullptr);
}

}  // namespace PickupPointDetailDestination
