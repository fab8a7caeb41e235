#pragma once

#include <memory>

#include <nlohmann/json.hpp>

namespace platform {
class BarButtonItem;
class NavigationItem;
class ViewController;
}  // namespace platform

namespace sim {

// One screen as the dump shows it: {"screen": class name, "title", "right": the right bar
// button or null}, and for a navigation stack presented as a whole also its "stack".
nlohmann::json describeScreen(platform::ViewController& screen);
// {"title", "image" (a back button's background image), "argument", "callbackEvent"} (the last two null for a button that a page
// did not make), or null.
nlohmann::json describeBarButton(const std::shared_ptr<platform::BarButtonItem>& item);
// The left button the user sees: the first left item that is not a fixed space.
std::shared_ptr<platform::BarButtonItem> shownLeftItem(const platform::NavigationItem& item);
// The screens of a navigation stack, bottom first; the screen alone for any other screen.
nlohmann::json describeStack(platform::ViewController& screen);

}  // namespace sim
