#include "web/SegueDestinationScreens.h"

#include "platform/screen/NavigationController.h"
#include "web/RVNConsignmentViewController+SegueDestinations.h"

namespace SegueDestinationScreens {

std::shared_ptr<platform::ViewController> shownScreen(const std::shared_ptr<platform::ViewController>& destination) {
    if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(destination)) {
        return navigation->topViewController();
    }
    return destination;
}

void handOverInterceptURL(platform::StoryboardSegue& segue, std::optional<std::string>& url) {
    const auto screen = shownScreen(segue.destinationViewController());
    auto* intercepted = dynamic_cast<RVNInterceptURLDestination*>(screen.get());
    if (intercepted && url) intercepted->setInterceptURL(*url);
    url.reset();
}

}  // namespace SegueDestinationScreens
