/*
 * Narrows the NamedViews lookups to buttons; a name that picks a view of another type gives null,
 * just like a name that does not exist.
 */
#include "NamedButtons.h"

#include "NamedViews.h"
#include "platform/screen/Button.h"

namespace sim::NamedButtons {

std::shared_ptr<platform::Button> find(platform::ViewController& screen, const std::string& name) {
    return NamedViews::findOf<platform::Button>(screen, name);
}

std::vector<std::string> namesOf(platform::ViewController& screen) {
    return NamedViews::namesOf(screen, [](const platform::View& view) {
        return dynamic_cast<const platform::Button*>(&view) != nullptr;
    });
}

}  // namespace sim::NamedButtons
