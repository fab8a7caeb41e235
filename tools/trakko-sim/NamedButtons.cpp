#include "NamedButtons.h"

#include <functional>

#include "notifications/AskForGeofencingPermissionViewController.h"
#include "platform/screen/Button.h"
#include "ui/RVNWelcomeViewController.h"

namespace sim::NamedButtons {
namespace {

struct Entry {
    const char* name;
    std::function<std::shared_ptr<platform::Button>(platform::ViewController&)> button;
};

template <class Screen>
Entry entry(const char* name, std::shared_ptr<platform::Button> (Screen::*accessor)() const) {
    return {name, [accessor](platform::ViewController& screen) -> std::shared_ptr<platform::Button> {
                auto* typed = dynamic_cast<Screen*>(&screen);
                return typed ? (typed->*accessor)() : nullptr;
            }};
}

const std::vector<Entry>& entries() {
    static const std::vector<Entry> all{
        entry("loginButton", &RVNWelcomeViewController::loginButton),
        entry("registerButton", &RVNWelcomeViewController::registerButton),
        entry("acceptButton", &AskForGeofencingPermissionViewController::acceptButton),
        entry("declineButton", &AskForGeofencingPermissionViewController::declineButton),
    };
    return all;
}

}  // namespace

std::shared_ptr<platform::Button> find(platform::ViewController& screen, const std::string& name) {
    for (const Entry& candidate : entries()) {
        if (candidate.name == name) {
            if (auto button = candidate.button(screen)) return button;
        }
    }
    return nullptr;
}

std::vector<std::string> namesOf(platform::ViewController& screen) {
    std::vector<std::string> names;
    for (const Entry& candidate : entries()) {
        if (candidate.button(screen)) names.emplace_back(candidate.name);
    }
    return names;
}

}  // namespace sim::NamedButtons
