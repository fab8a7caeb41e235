/*
 * Turns platform screens and their bar buttons into JSON for the dump. describeOne builds the
 * entry for one screen and passes its left and right items through describeBarButton;
 * describeStack repeats that for the children of a navigation controller, and describeScreen adds
 * the stack to the container's own entry. Nothing here changes a screen, and missing texts or
 * buttons become JSON null, so the keys of an entry stay the same.
 */
#include "ScreenDescription.h"

#include "platform/screen/BarButtonItem.h"
#include "platform/screen/Button.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/NavigationItem.h"
#include "platform/screen/ViewController.h"
#include "web/RVNCustomActionBarButtonItem.h"

namespace sim {
namespace {

nlohmann::json textOrNull(const std::string& text) { return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(text); }

nlohmann::json describeOne(platform::ViewController& screen) {
    // The navigation item's title wins; the screen's own title is the fallback when that one is
    // empty.
    const std::string& title = screen.navigationItem().title().empty() ? screen.title() : screen.navigationItem().title();
    return {{"screen", screen.className()},
            {"title", title},
            {"left", describeBarButton(shownLeftItem(screen.navigationItem()))},
            {"right", describeBarButton(screen.navigationItem().rightBarButtonItem())}};
}

}  // namespace

std::shared_ptr<platform::BarButtonItem> shownLeftItem(const platform::NavigationItem& item) {
    for (const auto& left : item.leftBarButtonItems()) {
        // Null entries are skipped along with fixed spaces, so a list of only those gives null.
        if (left && left->kind() != platform::BarButtonItem::Kind::fixedSpace) return left;
    }
    return nullptr;
}

// A button in the bar shows its background image (the back buttons).
std::string imageName(const platform::BarButtonItem& item) {
    if (!item.image().name.empty()) return item.image().name;
    // A missing custom view is fine here: dynamic_cast of a null pointer gives null, and the name
    // comes out empty.
    const auto* button = dynamic_cast<const platform::Button*>(item.customView().get());
    return button ? button->backgroundImage().name : std::string();
}

nlohmann::json describeBarButton(const std::shared_ptr<platform::BarButtonItem>& item) {
    if (!item) return nullptr;
    nlohmann::json button = {{"title", textOrNull(item->title())},
                             {"image", textOrNull(imageName(*item))},
                             {"argument", nullptr},
                             {"callbackEvent", nullptr}};
    // Both keys exist already as null, so other kinds of button keep the same shape.
    if (const auto* custom = dynamic_cast<const RVNCustomActionBarButtonItem*>(item.get())) {
        button["argument"] = custom->argument();
        button["callbackEvent"] = custom->callbackEvent();
    }
    return button;
}

nlohmann::json describeStack(platform::ViewController& screen) {
    nlohmann::json stack = nlohmann::json::array();
    // An empty navigation controller gives an empty array, not an entry for the controller itself.
    if (auto* navigation = dynamic_cast<platform::NavigationController*>(&screen)) {
        for (const auto& child : navigation->viewControllers()) stack.push_back(describeOne(*child));
    } else {
        stack.push_back(describeOne(screen));
    }
    return stack;
}

nlohmann::json describeScreen(platform::ViewController& screen) {
    nlohmann::json described = describeOne(screen);
    if (dynamic_cast<platform::NavigationController*>(&screen) != nullptr) described["stack"] = describeStack(screen);
    return described;
}

}  // namespace sim
