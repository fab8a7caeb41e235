/*
 * Finds the screen a segue really shows, so that values reach the page and not the navigation
 * stack around it.
 */
#include "web/SegueDestinationScreens.h"

#include "platform/screen/NavigationController.h"

namespace SegueDestinationScreens {

std::shared_ptr<platform::ViewController> shownScreen(const std::shared_ptr<platform::ViewController>& destination) {
    if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(destination)) {
        return navigation->topViewController();
    }
    return destination;
}

}  // namespace SegueDestinationScreens
