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
// "interceptURLSegue": gives the shown screen the address when it takes one
// (RVNInterceptURLDestination), and clears the address.
void handOverInterceptURL(platform::StoryboardSegue& segue, std::optional<std::string>& url);

}  // namespace SegueDestinationScreens
