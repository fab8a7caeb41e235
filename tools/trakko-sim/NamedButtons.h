#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class ViewController;
}  // namespace platform

namespace sim {

// The buttons of the application's screens by their property names ("loginButton"), for
// the "button" command.
namespace NamedButtons {

// The screen's button of that name; none when the screen has no such button (or it is not
// loaded).
std::shared_ptr<platform::Button> find(platform::ViewController& screen, const std::string& name);
// The names the screen offers, for messages.
std::vector<std::string> namesOf(platform::ViewController& screen);

}  // namespace NamedButtons
}  // namespace sim
