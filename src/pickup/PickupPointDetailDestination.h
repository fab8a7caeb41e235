#pragma once

#include <memory>

namespace platform {
class ViewController;
}
class RVNPickupPoint;

// Hands the pickup point to the detail screen a segue leads to (the destination itself, or the
// top screen of a destination navigation stack); without the close button, its right bar
// button goes.
namespace PickupPointDetailDestination {

void hand(const std::shared_ptr<platform::ViewController>& destination, const std::shared_ptr<RVNPickupPoint>& point, bool keepCloseButton);

}  // namespace PickupPointDetailDestination
