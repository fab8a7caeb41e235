#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/screen/StoryboardSegue.h"
#include "platform/screen/ViewController.h"

// What the web screens' segues hand to the screens they open.
namespace SegueDestinationScreens {

// The destination itself, or the top screen of a destination navigation stack.
std::shared_ptr<platform::ViewController> shownScreen(const std::shared_ptr<platform::ViewController>& destination);

// Gives the shown screen the value through the role's setter when it adopts the role and there
// is a value, and clears the value.
template <class Role>
void handOver(platform::StoryboardSegue& segue, std::optional<std::string>& value,
              void (Role::*setter)(const std::string&)) {
    const auto screen = shownScreen(segue.destinationViewController());
    auto* destination = dynamic_cast<Role*>(screen.get());
    if (destination && value) (destination->*setter)(*value);
    value.reset();
}

}  // namespace SegueDestinationScreens
